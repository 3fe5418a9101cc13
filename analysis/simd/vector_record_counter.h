#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "analysis/indexing.h"
#include "analysis/savegame_bytes.h"
#include "analysis/simd/kernels.h"
#include "analysis/simd/mine_index.h"
#include "analysis/simd/runs_to_end.h"

/// The vector count's way to count a run of building records for the island walk: by the
/// kernels of one instruction set, by an index of the file once overlapping islands would make
/// that quadratic, and, for runs that go on past the end, all together once the scan is done.
struct VectorRecordCounter : SavegameBytes {
  /// A counter over bytes, which must outlive it, counting with kernels and indexing the file
  /// as indexing says.
  VectorRecordCounter(std::span<const uint8_t> bytes, const Kernels& kernels,
                      Indexing indexing = Indexing::kAsNeeded)
      : SavegameBytes{bytes}, kernels(&kernels), recordsBeforeIndex(bytes.size() / 8 + 64) {
    if (indexing == Indexing::kAtOnce) recordsBeforeIndex = shortRun = 0;
    if (indexing == Indexing::kNever) recordsBeforeIndex = UINT64_MAX;
  }

  /// Adds the ore mines of count records from start on when all of them lie inside the file;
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
  /// The ore mines of count records from start on, all inside the file. Indexes the file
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

  const Kernels* kernels;
  /// Records still to be counted one by one before the index pays for itself: about as many
  /// as the file holds, so a real savegame, whose islands do not overlap, never needs it.
  uint64_t recordsBeforeIndex;
  /// Runs of at most this many records are counted one by one, index or not.
  uint32_t shortRun = 16;
  std::unique_ptr<MineIndex> index;
  std::unique_ptr<RunsToEnd> runsToEnd;
};
