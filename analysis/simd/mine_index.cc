/*
 * Has the kernel fill the blocks, then reads the counts at the file's end from them.
 */
#include "analysis/simd/mine_index.h"

MineIndex::MineIndex(std::span<const uint8_t> bytes, const Kernels& kernels)
    : size(bytes.size()), blocks(new Block[BlockCount()]) {
  kernels.fillIndex(*this, bytes.data());
  // The last eight ends have each remainder once: for 1100 bytes, 1093 to 1100.
  for (size_t end = size >= 8 ? size - 7 : 0; end <= size; ++end)
    atEnd[end & 7] = MinesBelow(*this, end);
}
