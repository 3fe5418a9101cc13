#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "analysis/savegame_buffer.h"
#include "core/analyser.h"

/// Calls onTag with every position at which the six bytes "INSEL5" begin, in increasing order.
template <class OnTag>
void ForEachTag(const SavegameBuffer& file, OnTag&& onTag) {
  const uint8_t* bytes = file.bytes.data();
  size_t block = 0;
  while (uint64_t candidates = file.kernels->nextTagCandidates(bytes, file.bytes.size(), block)) {
    for (; candidates != 0; candidates &= candidates - 1) {
      size_t position = block + static_cast<size_t>(std::countr_zero(candidates));
      if (std::memcmp(bytes + position, "INSEL5", 6) == 0) onTag(position);
    }
    block += 64;
  }
}

/// The ore mines of all islands in file: the running total of the scan.
int64_t CountOreMines(const Analyser& analyser, SavegameBuffer& file);
