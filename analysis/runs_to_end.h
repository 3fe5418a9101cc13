#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

/// Runs of records that go on past the end of the file, counted together once the scan is
/// done. Each holds every record from its start to the end, so in a crafted file thousands of
/// them overlap; one sweep counts every ore mine once for each run begun at or before it.
struct RunsToEnd {
  /// Room for runs in a file of size bytes, none of them starting before first.
  RunsToEnd(size_t size, size_t first)
      : starts(std::make_unique<uint8_t[]>(size / 64 * 8 + 8)), first(first) {}

  /// Adds the run from start on; no two runs added may share a start.
  void Add(size_t start) {
    // Bytes, not words: the starts of neighbouring islands then do not wait on one another.
    starts[start / 8] |= static_cast<uint8_t>(1 << (start % 8));
  }
  /// The starts among the 64 positions from 64 * word on, one bit each.
  uint64_t Word(size_t word) const {
    uint64_t bits;
    std::memcpy(&bits, &starts[word * 8], 8);
    return bits;
  }

  /// A bit for each start, position p at bit p % 8 of byte p / 8.
  std::unique_ptr<uint8_t[]> starts;
  size_t first;
};

/// The ore mines of the runs: the body of Kernels::countRunsToEnd, compiled once for each
/// instruction set. mark gives for 8 chunks of 64 positions where each id begins.
template <auto mark>
[[gnu::always_inline]] inline int64_t CountRunsToEndInline(const uint8_t* bytes, size_t size,
                                                           const RunsToEnd& runs) {
  constexpr uint64_t kRemainderZero = 0x0101010101010101ull;
  // Runs begun before the chunk at hand, by the remainder of their start modulo 8.
  uint64_t begun[8] = {};
  int64_t mines = 0;
  auto countChunk = [&](uint64_t ids, uint64_t starts) __attribute__((always_inline)) {
    for (; ids != 0; ids &= ids - 1) {
      int at = __builtin_ctzll(ids);
      uint64_t upToHere = ~uint64_t{0} >> (63 - at);
      mines += static_cast<int64_t>(
          begun[at % 8] + __builtin_popcountll(starts & (kRemainderZero << (at % 8)) & upToHere));
    }
  };
  uint64_t ids2401[8], ids2403[8];
  size_t words = size / 64 + 1;
  for (size_t word = runs.first / 512 * 8; word < words; word += 8) {
    mark(bytes, size, word * 64, ids2401, ids2403);
    for (size_t k = 0; k < 8 && word + k < words; ++k) {
      uint64_t starts = runs.Word(word + k);
      // A mine counts only where its whole record lies inside the file.
      size_t chunk = (word + k) * 64;
      uint64_t inside = size < 8 || chunk > size - 8 ? 0
                        : size - 8 - chunk >= 63     ? ~uint64_t{0}
                                                     : ~uint64_t{0} >> (63 - (size - 8 - chunk));
      countChunk(ids2401[k] & inside, starts);
      countChunk(ids2403[k] & inside, starts);
      if (starts != 0)
        for (int r = 0; r < 8; ++r)
          begun[r] += static_cast<uint64_t>(__builtin_popcountll(starts & (kRemainderZero << r)));
    }
  }
  return mines;
}
