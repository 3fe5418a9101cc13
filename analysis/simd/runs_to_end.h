#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/mapped_block.h"
#include "analysis/savegame_format.h"

/// Runs of records that go on past the end of the file, counted together once the scan is
/// done. Each holds every record from its start to the end, so in a crafted file thousands of
/// them overlap; one sweep counts every ore mine once for each run begun at or before it.
/// Why that is the walk's result: a walk whose records run past the end counts each record
/// wholly inside from its start on and nothing more, and a record at p belongs to the run from
/// s exactly when s <= p and s = p modulo 8.
struct RunsToEnd {
  /// Room for runs in a file of size bytes, in one block for both bitmaps.
  explicit RunsToEnd(size_t size)
      : block(ZeroedBlock(2 * Words(size) * 8)),
        starts(block.data()),
        first(size),
        size(size),
        islands(reinterpret_cast<uint64_t*>(block.data() + Words(size) * 8)) {}
  ~RunsToEnd() { KeepForNext(std::move(block)); }
  RunsToEnd(const RunsToEnd&) = delete;
  RunsToEnd& operator=(const RunsToEnd&) = delete;

  /// Adds the run from start on.
  void Add(size_t start) {
    // Bytes, not words: the starts of neighbouring islands then do not wait on one another.
    uint8_t bit = static_cast<uint8_t>(1 << (start % 8));
    if (starts[start / 8] & bit) repeated.push_back(start);
    starts[start / 8] |= bit;
    first = std::min(first, start);
  }
  /// Adds the runs of the islands at window + i for each bit i of tags, which is not 0: islands
  /// whose first records chunk claims more than the file, so that their runs begin kIslandRun
  /// bytes on. Returns the words in which the tags of further windows w go, as word w / 64,
  /// each w a multiple of 64 from window and higher; one store where tags are dense.
  uint64_t* IslandsFrom(size_t window, uint64_t tags) {
    if (!hasIslands) {
      hasIslands = true;
      islandsFrom = window % 64;
    }
    islands[window / 64] = tags;
    first = std::min(first, window + static_cast<size_t>(__builtin_ctzll(tags)) + kIslandRun);
    return islands;
  }
  /// Adds the runs of IslandsFrom to the others; once, before they are counted. Word by word,
  /// so that no load waits for the bytes of a store before it.
  void MergeIslands() {
    if (!hasIslands) return;
    size_t words = Words(size), shift = IslandRunsFrom() % 64, skipped = IslandRunsFrom() / 64;
    for (size_t word = skipped; word < words; ++word) {
      uint64_t runs = islands[word - skipped] << shift;
      if (shift != 0 && word > skipped) runs |= islands[word - skipped - 1] >> (64 - shift);
      if (runs == 0) continue;
      uint64_t old = Word(word);
      for (uint64_t again = old & runs; again != 0; again &= again - 1)
        repeated.push_back(64 * word + static_cast<size_t>(__builtin_ctzll(again)));
      old |= runs;
      std::memcpy(&starts[8 * word], &old, 8);
    }
    hasIslands = false;
  }
  /// Where the run of the island at bit 0 of islands[0] would begin: the runs of word w of
  /// islands begin IslandRunsFrom() + 64 * w on.
  size_t IslandRunsFrom() const { return islandsFrom + kIslandRun; }
  /// The starts among the 64 positions from 64 * word on, one bit each.
  uint64_t Word(size_t word) const {
    uint64_t bits;
    std::memcpy(&bits, &starts[word * 8], 8);
    return bits;
  }

  /// Words of 64 bits for the positions of a file of size bytes, and some to spare: whole
  /// blocks of 512 and one more.
  static size_t Words(size_t size) { return (size / 512 + 2) * 8; }
  /// From an island's tag to its first record.
  static constexpr size_t kIslandRun = savegame_format::kTagToFirstRecord;

  /// A zeroed block of size bytes: the one the last runs on this thread left if it is big
  /// enough, as fresh memory costs a fault for each page, which for a crafted file comes to
  /// more than its whole scan.
  static MappedBlock ZeroedBlock(size_t size);
  /// Keeps block for the next runs on this thread, unless it is too big to hold on to.
  static void KeepForNext(MappedBlock block);

  MappedBlock block;
  /// A bit for each start, position p at bit p % 8 of byte p / 8.
  uint8_t* starts;
  /// Starts added again, once for each time beyond the first.
  std::vector<size_t> repeated;
  /// The lowest start.
  size_t first;
  size_t size;
  /// The tags of IslandsFrom, a word for each window: tag w + i at bit i of word w / 64.
  uint64_t* islands;
  bool hasIslands = false;
  /// Where the windows of IslandsFrom lie, modulo 64.
  size_t islandsFrom = 0;
};

/// Bit i: a record at from + i lies wholly inside a file of size bytes. A mine counts only
/// there.
inline uint64_t WholeRecordsFrom(size_t size, size_t from) {
  if (size < 8 || from > size - 8) return 0;
  return size - 8 - from >= 63 ? ~uint64_t{0} : ~uint64_t{0} >> (63 - (size - 8 - from));
}

/// The ore mines of the runs: the body of Kernels::countRunsToEnd, compiled once for each
/// instruction set. mark gives for 8 chunks of 64 positions where each id begins.
template <auto mark>
[[gnu::always_inline]] inline int64_t CountRunsToEndInline(const uint8_t* bytes, size_t size,
                                                           RunsToEnd& runs) {
  constexpr uint64_t kRemainderZero = 0x0101010101010101ull;
  runs.MergeIslands();
  std::sort(runs.repeated.begin(), runs.repeated.end());
  auto repeated = runs.repeated.begin();
  // Runs begun before chunk `counted`, by the remainder of their start modulo 8.
  uint64_t begun[8] = {};
  size_t counted = runs.first / 64;
  auto countStartsUpTo = [&](size_t chunk) __attribute__((always_inline)) {
    for (; counted < chunk; ++counted) {
      uint64_t starts = runs.Word(counted);
      if (starts != 0)
        for (int r = 0; r < 8; ++r)
          begun[r] += static_cast<uint64_t>(__builtin_popcountll(starts & (kRemainderZero << r)));
      for (; repeated != runs.repeated.end() && *repeated / 64 == counted; ++repeated)
        ++begun[*repeated % 8];
    }
  };
  int64_t mines = 0;
  // Each ore mine of chunk once for every run begun at or before it with its remainder.
  auto countChunk = [&](size_t chunk, uint64_t ids) __attribute__((always_inline)) {
    uint64_t starts = runs.Word(chunk);
    for (; ids != 0; ids &= ids - 1) {
      size_t at = static_cast<size_t>(__builtin_ctzll(ids)), position = chunk * 64 + at;
      uint64_t upToHere = ~uint64_t{0} >> (63 - at);
      mines += static_cast<int64_t>(
          begun[at % 8] + __builtin_popcountll(starts & (kRemainderZero << (at % 8)) & upToHere));
      for (auto again = repeated; again != runs.repeated.end() && *again <= position; ++again)
        mines += *again % 8 == at % 8;
    }
  };
  uint64_t ids2401[8], ids2403[8];
  size_t chunks = size / 64 + 1;
  for (size_t block = runs.first / 512 * 8; block < chunks; block += 8) {
    mark(bytes, size, block * 64, ids2401, ids2403);
    for (size_t chunk = block; chunk < block + 8 && chunk < chunks; ++chunk) {
      uint64_t inside = WholeRecordsFrom(size, chunk * 64);
      uint64_t ids = (ids2401[chunk - block] | ids2403[chunk - block]) & inside;
      if (ids == 0) continue;
      // Runs begun in a stretch without mines are counted only when a mine follows.
      countStartsUpTo(chunk);
      countChunk(chunk, ids2401[chunk - block] & inside);
      countChunk(chunk, ids2403[chunk - block] & inside);
    }
  }
  return mines;
}
