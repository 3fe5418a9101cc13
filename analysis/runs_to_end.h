#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

/// Runs of records that go on past the end of the file, counted together once the scan is
/// done. Each holds every record from its start to the end, so in a crafted file thousands of
/// them overlap; one sweep counts every ore mine once for each run begun at or before it.
struct RunsToEnd {
  /// Room for runs in a file of size bytes.
  explicit RunsToEnd(size_t size)
      : starts(std::make_unique<uint8_t[]>(size / 64 * 8 + 16)), first(size) {}

  /// Adds the run from start on.
  void Add(size_t start) {
    // Bytes, not words: the starts of neighbouring islands then do not wait on one another.
    uint8_t bit = static_cast<uint8_t>(1 << (start % 8));
    if (starts[start / 8] & bit) repeated.push_back(start);
    starts[start / 8] |= bit;
    first = std::min(first, start);
  }
  /// Adds the runs from from + i on for each bit i of runs.
  void AddAll(size_t from, uint64_t runs) {
    if (runs == 0) return;
    size_t at = from / 8, shift = from % 8;
    uint64_t low = runs << shift, high = shift == 0 ? 0 : runs >> (64 - shift), word;
    std::memcpy(&word, &starts[at], 8);
    for (uint64_t again = word & low; again != 0; again &= again - 1)
      repeated.push_back(at * 8 + static_cast<size_t>(__builtin_ctzll(again)));
    word |= low;
    std::memcpy(&starts[at], &word, 8);
    for (uint64_t again = starts[at + 8] & high; again != 0; again &= again - 1)
      repeated.push_back(at * 8 + 64 + static_cast<size_t>(__builtin_ctzll(again)));
    starts[at + 8] |= static_cast<uint8_t>(high);
    first = std::min(first, from + static_cast<size_t>(__builtin_ctzll(runs)));
  }
  /// The starts among the 64 positions from 64 * word on, one bit each.
  uint64_t Word(size_t word) const {
    uint64_t bits;
    std::memcpy(&bits, &starts[word * 8], 8);
    return bits;
  }

  /// A bit for each start, position p at bit p % 8 of byte p / 8.
  std::unique_ptr<uint8_t[]> starts;
  /// Starts added again, once for each time beyond the first.
  std::vector<size_t> repeated;
  /// The lowest start.
  size_t first;
};

/// The ore mines of the runs: the body of Kernels::countRunsToEnd, compiled once for each
/// instruction set. mark gives for 8 chunks of 64 positions where each id begins.
template <auto mark>
[[gnu::always_inline]] inline int64_t CountRunsToEndInline(const uint8_t* bytes, size_t size,
                                                           RunsToEnd& runs) {
  constexpr uint64_t kRemainderZero = 0x0101010101010101ull;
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
      // A mine counts only where its whole record lies inside the file.
      size_t from = chunk * 64;
      uint64_t inside = size < 8 || from > size - 8 ? 0
                        : size - 8 - from >= 63     ? ~uint64_t{0}
                                                    : ~uint64_t{0} >> (63 - (size - 8 - from));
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
