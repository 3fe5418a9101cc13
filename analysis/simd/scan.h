#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "analysis/insel.h"
#include "analysis/simd/vector_record_counter.h"
#include "analysis/simd/waiting_islands.h"

/// How far a window of tag candidates begins before its block: a tag is found by the pair of
/// its letters that lies on an even place, two or one bytes behind its start.
constexpr size_t kWindowLead = 2;

/// Whether the six bytes at at, which lie inside the file, are "INSEL5".
[[gnu::always_inline]] inline bool IsTag(const uint8_t* at) {
  uint32_t first;
  uint16_t last;
  std::memcpy(&first, at, 4);
  std::memcpy(&last, at + 4, 2);
  uint32_t insel;
  uint16_t el5;
  std::memcpy(&insel, "INSE", 4);
  std::memcpy(&el5, "L5", 2);
  return first == insel && last == el5;
}

/// Calls onTag with each candidate of the 64 positions from window on that is a tag.
template <class OnTag>
[[gnu::always_inline]] inline void TakeTags(const uint8_t* bytes, size_t size, size_t window,
                                            uint64_t candidates, OnTag& onTag) {
  for (; candidates != 0; candidates &= candidates - 1) {
    size_t position = window + static_cast<size_t>(std::countr_zero(candidates));
    if (position + 6 <= size && IsTag(bytes + position)) onTag(position);
  }
}

/// Calls onTag with the tags that begin before the window of the first 64-byte boundary of
/// memory, from which on the vector loads are aligned; returns that boundary's position.
template <class OnTag>
[[gnu::always_inline]] inline size_t TakeHeadTags(const uint8_t* bytes, size_t size, OnTag& onTag) {
  size_t head = (64 - reinterpret_cast<uintptr_t>(bytes) % 64) % 64;
  if (head < kWindowLead) head += 64;
  for (size_t position = 0; position + kWindowLead < head && position + 6 <= size; ++position)
    if (IsTag(bytes + position)) onTag(position);
  return head;
}

/// The body of Kernels::forEachTag, compiled once per instruction set: the scan's search for
/// tags in one loop, which the memory's speed bounds only as long as no call breaks it at each
/// window with a candidate.
template <auto next>
[[gnu::always_inline]] inline void ForEachTagInline(const uint8_t* bytes, size_t size,
                                                    void (*onTag)(void* context, size_t tag),
                                                    void* context) {
  auto found = [&](size_t tag) __attribute__((always_inline)) { onTag(context, tag); };
  for (size_t block = TakeHeadTags(bytes, size, found);
       uint64_t candidates = next(bytes, size, block); block += 64)
    TakeTags(bytes, size, block - kWindowLead, candidates, found);
}

/// From a tag to the top byte of its records chunk's length field.
constexpr size_t kLengthTop = savegame_format::kTagToFirstLength + 3;
/// Blocks with at least this many candidates are taken in bulk.
constexpr int kDenseBlock = 4;

/// The least top byte of a length field that claims more records than the file holds, so that
/// the island's records go on past the end wherever it lies; above 255 for files of 4 GiB.
inline size_t LeastTopOfLongLength(size_t size) { return (size + 8 + (size_t{1} << 24) - 1) >> 24; }

/// Takes the windows from block on while each holds at least kDenseBlock tags, all of them
/// islands whose first records chunk claims more than the file: their runs go to the end in one
/// step a window. Returns the block of the first window not taken. In a crafted file tags come
/// every few bytes and their length fields claim the rest of the file.
///
/// Why this gives the walk's result: a length of at least least << 24 >= size + 8 claims more
/// records than lie between the island's first record and the end, whatever its lower bytes.
/// Such an island's walk counts every record from tag + 156 to the end, stops at the first
/// that does not fit and never reaches an "INSELHAUS"; that is exactly a run to the end from
/// tag + 156, which RunsToEnd counts. A window holding any other tag is walked as usual, and
/// every length read lies inside the file, as windows end 224 bytes before it.
template <auto longIslands>
[[gnu::always_inline]] inline size_t TakeLongIslandsInline(const uint8_t* bytes, size_t size,
                                                           size_t block,
                                                           VectorRecordCounter& file) {
  size_t least = LeastTopOfLongLength(size);
  if (least > 255 || size < 224 + kWindowLead) return block;
  // Windows begin at block - kWindowLead and read 224 bytes on.
  size_t last = size - 224 + kWindowLead;
  uint64_t runs;
  auto allLong = [&](size_t block) __attribute__((always_inline)) {
    if (block > last) return false;
    uint64_t tags;
    runs = longIslands(bytes, block - kWindowLead, static_cast<uint8_t>(least), tags);
    return runs == tags && std::popcount(tags) >= kDenseBlock;
  };
  if (!allLong(block)) return block;
  uint64_t* islands = file.RunsToEndOnce().IslandsFrom(block - kWindowLead, runs);
  for (block += 64; allLong(block); block += 64) islands[(block - kWindowLead) / 64] = runs;
  return block;
}

/// The scan of the whole file with the island walks inlined, compiled once per instruction set.
/// Every tag is walked once, in any order, or taken in bulk as above: the total is the walk's.
template <auto next, auto takeLongIslands, auto countRunsToEnd>
[[gnu::always_inline]] inline int64_t CountOreMinesInline(VectorRecordCounter& file) {
  const uint8_t* bytes = file.bytes.data();
  size_t size = file.bytes.size();
  int64_t total = 0;
  auto walk = [&](size_t tag) __attribute__((always_inline)) {
    Insel(tag + savegame_format::kHeader).CountMines(file, total);
  };
  WaitingIslands waiting;
  auto onTag = [&](size_t tag) __attribute__((always_inline)) {
    waiting.WalkPassed(file, tag, walk);
    waiting.Add(file, tag, walk);
  };
  for (size_t block = TakeHeadTags(bytes, size, onTag);
       uint64_t candidates = next(bytes, size, block); block += 64) {
    if (std::popcount(candidates) >= kDenseBlock) {
      size_t taken = takeLongIslands(bytes, size, block, file);
      if (taken != block && !(candidates = next(bytes, size, block = taken))) break;
    }
    TakeTags(bytes, size, block - kWindowLead, candidates, onTag);
  }
  waiting.WalkAll(walk);
  if (file.runsToEnd) total += countRunsToEnd(bytes, size, *file.runsToEnd);
  return total;
}
