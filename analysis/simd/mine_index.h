#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "analysis/simd/kernels.h"

/// Where the ore-mine ids of a file begin, arranged so that the mines of any run of records
/// count in constant time: an island walk over crafted bytes may step over most of the file,
/// and many walks may overlap.
struct MineIndex {
  /// 512 positions of the file. Records of a run share their position's remainder modulo 8,
  /// so each remainder r keeps its 64 positions as one word of bits and, modulo 2^32, the count
  /// of all blocks before (a run holds fewer than 2^29 records, so differences stay exact).
  struct Block {
    uint64_t ids2401[8];
    uint64_t ids2403[8];
    uint32_t before2401[8];
    uint32_t before2403[8];
  };

  /// Indexes bytes.
  MineIndex(std::span<const uint8_t> bytes, const Kernels& kernels);

  /// Blocks of the index: one more than whole ones, for runs that end at the very end.
  size_t BlockCount() const { return size / 512 + 1; }

  /// Bytes of the file.
  size_t size;
  std::unique_ptr<Block[]> blocks;
  /// The counts below the end of a run that goes on to the last record, for each remainder.
  std::array<MineCount, 8> atEnd;
};

/// Mines with the remainder of position below position, modulo 2^32.
[[gnu::always_inline]] inline MineCount MinesBelow(const MineIndex& index, size_t position) {
  const MineIndex::Block& block = index.blocks[position >> 9];
  size_t remainder = position & 7;
  uint64_t below = (uint64_t{1} << ((position >> 3) & 63)) - 1;
  return {block.before2401[remainder] +
              static_cast<uint32_t>(__builtin_popcountll(block.ids2401[remainder] & below)),
          block.before2403[remainder] +
              static_cast<uint32_t>(__builtin_popcountll(block.ids2403[remainder] & below))};
}

/// The ore mines of count records from start on, all of them inside the file.
[[gnu::always_inline]] inline MineCount CountRun(const MineIndex& index, size_t start,
                                                 size_t count) {
  size_t end = start + 8 * count;
  MineCount high = end + 8 > index.size ? index.atEnd[end & 7] : MinesBelow(index, end);
  MineCount low = MinesBelow(index, start);
  return {high.ids2401 - low.ids2401, high.ids2403 - low.ids2403};
}

/// Transposes the 8 x 8 bit matrix whose row g is byte g: afterwards byte r holds bit r of
/// every row, that is the positions with remainder r of 64 positions.
[[gnu::always_inline]] inline uint64_t Transpose8x8(uint64_t x) {
  uint64_t t = (x ^ (x >> 7)) & 0x00AA00AA00AA00AAull;
  x ^= t ^ (t << 7);
  t = (x ^ (x >> 14)) & 0x0000CCCC0000CCCCull;
  x ^= t ^ (t << 14);
  t = (x ^ (x >> 28)) & 0x00000000F0F0F0F0ull;
  return x ^ t ^ (t << 28);
}

/// Swaps the bytes at odd places of a with those at even places of b, 8 bytes at a time, for a
/// transpose of 8 x 8 bytes in three steps of width 1, 2 and 4.
template <int width>
[[gnu::always_inline]] inline void SwapBytes(uint64_t& a, uint64_t& b) {
  constexpr uint64_t kMasks[] = {0, 0x00FF00FF00FF00FFull, 0x0000FFFF0000FFFFull, 0,
                                 0x00000000FFFFFFFFull};
  uint64_t t = ((a >> (8 * width)) ^ b) & kMasks[width];
  b ^= t;
  a ^= t << (8 * width);
}

/// Sorts the bits of a block's 8 chunk masks by remainder: byte k of word r from chunk k.
[[gnu::always_inline]] inline void SortByRemainder(uint64_t (&words)[8]) {
  for (uint64_t& word : words) word = Transpose8x8(word);
  for (int i = 0; i < 8; i += 2) SwapBytes<1>(words[i], words[i + 1]);
  for (int i : {0, 1, 4, 5}) SwapBytes<2>(words[i], words[i + 2]);
  for (int i = 0; i < 4; ++i) SwapBytes<4>(words[i], words[i + 4]);
}

/// The body of Kernels::fillIndex, compiled once for each instruction set. mark gives for 8
/// chunks of 64 positions where each id begins, as MarkMinesScalar describes.
template <auto mark>
[[gnu::always_inline]] inline void FillIndexInline(MineIndex& index, const uint8_t* bytes) {
  uint64_t ids2401[8], ids2403[8];
  uint32_t before2401[8] = {}, before2403[8] = {};
  for (size_t b = 0; b < index.BlockCount(); ++b) {
    mark(bytes, index.size, b * 512, ids2401, ids2403);
    SortByRemainder(ids2401);
    SortByRemainder(ids2403);
    MineIndex::Block& block = index.blocks[b];
    for (int r = 0; r < 8; ++r) {
      block.ids2401[r] = ids2401[r];
      block.ids2403[r] = ids2403[r];
      block.before2401[r] = before2401[r];
      block.before2403[r] = before2403[r];
      before2401[r] += static_cast<uint32_t>(__builtin_popcountll(ids2401[r]));
      before2403[r] += static_cast<uint32_t>(__builtin_popcountll(ids2403[r]));
    }
  }
}
