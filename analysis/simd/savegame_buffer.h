#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "analysis/simd/kernels.h"
#include "analysis/simd/mine_index.h"
#include "analysis/simd/runs_to_end.h"

/// The file buffer of one analysis: the savegame's bytes as read, which nothing changes, and
/// the means to count the ore mines of a run of building records.
struct SavegameBuffer {
  /// A buffer over bytes, which must outlive it, counting with kernels.
  SavegameBuffer(std::span<const uint8_t> bytes, const Kernels& kernels)
      : bytes(bytes), kernels(&kernels), recordsBeforeIndex(bytes.size() / 8 + 64) {}

  /// Whether width bytes from position on lie wholly inside the buffer.
  bool Fits(size_t position, size_t width) const {
    return position <= bytes.size() && width <= bytes.size() - position;
  }
  /// The unsigned 32-bit little-endian number at position, which must fit.
  uint32_t Uint32At(size_t position) const {
    const uint8_t* at = bytes.data() + position;
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
  }
  /// Whether the bytes from position on are text, all of them inside the buffer.
  bool Holds(size_t position, std::string_view text) const {
    return Fits(position, text.size()) &&
           std::memcmp(bytes.data() + position, text.data(), text.size()) == 0;
  }
  /// Adds the ore mines of count records from start on when all of them lie inside the buffer;
  /// otherwise leaves the run to be counted with all such runs once the scan is done.
  [[gnu::always_inline]] bool CountRecords(size_t start, uint32_t count, int32_t& mines2401,
                                           int32_t& mines2403) {
    if (RecordsInside(start, count) < count) {
      CountToEnd(start);
      return false;
    }
    MineCount mines = CountMines(start, count);
    mines2401 += static_cast<int32_t>(mines.ids2401);
    mines2403 += static_cast<int32_t>(mines.ids2403);
    return true;
  }
  /// How many of count records from start on lie wholly inside the buffer.
  uint32_t RecordsInside(size_t start, uint32_t count) const {
    size_t room = start <= bytes.size() ? (bytes.size() - start) / 8 : 0;
    return room < count ? static_cast<uint32_t>(room) : count;
  }
  /// The ore mines of count records from start on, all inside the buffer. Indexes the buffer
  /// once the records counted one by one would outgrow what the index costs.
  [[gnu::always_inline]] MineCount CountMines(size_t start, uint32_t count) {
    if (count > shortRun) {
      if (!index && count > recordsBeforeIndex)
        index = std::make_unique<MineIndex>(bytes, *kernels);
      if (index) return CountRun(*index, start, count);
      recordsBeforeIndex -= count;
    }
    if (count == 0) return {};  // an empty records chunk needs no call
    return kernels->countRecords(bytes.data() + start, count);
  }

  /// Leaves the run from start on, which goes on past the end of the file, to be counted with
  /// all such runs once the scan is done.
  void CountToEnd(size_t start) { RunsToEndOnce().Add(start); }
  /// The ore mines of the runs left to be counted at the end.
  int64_t MinesToEnd() {
    return runsToEnd ? kernels->countRunsToEnd(bytes.data(), bytes.size(), *runsToEnd) : 0;
  }
  RunsToEnd& RunsToEndOnce() {
    if (!runsToEnd) runsToEnd = std::make_unique<RunsToEnd>(bytes.size());
    return *runsToEnd;
  }

  std::span<const uint8_t> bytes;
  const Kernels* kernels;
  /// Records still to be counted one by one before the index pays for itself: about as many
  /// as the file holds, so a real savegame, whose islands do not overlap, never needs it.
  uint64_t recordsBeforeIndex;
  /// Runs of at most this many records are counted one by one, index or not.
  uint32_t shortRun = 16;
  std::unique_ptr<MineIndex> index;
  std::unique_ptr<RunsToEnd> runsToEnd;
};
