#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

#include "analysis/plain_count.h"
#include "analysis/savegame_buffer.h"

/// How far a window of tag candidates begins before its block: a tag is found by the pair of
/// its letters that lies on an even place, two or one bytes behind its start.
constexpr size_t kWindowLead = 2;

/// Whether the six bytes at at, which lie inside the buffer, are "INSEL5".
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

/// Calls onTag with every position at which the six bytes "INSEL5" begin, in increasing order,
/// finding candidates with next, a Kernels::nextTagCandidates.
template <class Next, class OnTag>
[[gnu::always_inline]] inline void ForEachTagWith(Next next, const uint8_t* bytes, size_t size,
                                                  OnTag&& onTag) {
  for (size_t block = TakeHeadTags(bytes, size, onTag);
       uint64_t candidates = next(bytes, size, block); block += 64)
    TakeTags(bytes, size, block - kWindowLead, candidates, onTag);
}

/// The ore mines of all islands in file: the running total of the scan.
inline int64_t CountOreMinesWith(SavegameBuffer& file) { return file.kernels->countOreMines(file); }

/// The ore mines of file by the best instruction set, nothing when only the plain walk is left.
inline std::optional<int64_t> CountOreMinesFast(std::span<const uint8_t> file) {
  if (BestSimd() == Simd::kScalar) return std::nullopt;
  SavegameBuffer buffer(file);
  return CountOreMinesWith(buffer);
}

inline constexpr Simd kKeptSimd[] = {Simd::kSse2, Simd::kAvx2, Simd::kAvx512};
inline const char* SimdName(Simd simd) { return KernelsFor(simd).name; }
inline bool Runs(Simd simd) {
  for (Simd supported : SupportedSimd())
    if (supported == simd) return true;
  return false;
}
inline int64_t CountOreMinesWith(Simd simd, std::span<const uint8_t> file,
                                 Indexing indexing = Indexing::kAsNeeded) {
  SavegameBuffer buffer(file, KernelsFor(simd));
  if (indexing == Indexing::kAtOnce) buffer.recordsBeforeIndex = buffer.shortRun = 0;
  if (indexing == Indexing::kNever) buffer.recordsBeforeIndex = UINT64_MAX;
  return CountOreMinesWith(buffer);
}
