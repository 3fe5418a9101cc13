#pragma once

#include <cstddef>
#include <cstdint>

#include "analysis/savegame_buffer.h"

/// The walk over one island: its building records, from the chunk behind the island chunk and
/// from an "INSELHAUS" chunk directly behind that one.
class Insel {
 public:
  /// An island whose chunk content begins at content.
  explicit Insel(size_t content) : cursor(content) {}

  /// Adds the island's ore mines in file to total. A field that does not lie wholly inside the
  /// file ends the walk, and the island adds what it counted until then. Records that go on
  /// past the end of the file the island leaves to file, which counts them with those of all
  /// such islands once the scan is done.
  [[gnu::always_inline]] void CountMines(SavegameBuffer& file, int64_t& total) {
    cursor += kIslandContent + kNameField;  // whatever the records chunk is called
    if (!ReadRecordCount(file)) return;
    mines2401 = 0;
    mines2403 = 0;
    if (CountRecords(file) && file.InselhausAt(cursor)) {
      cursor += kNameField;
      if (ReadRecordCount(file)) CountRecords(file);
    }
    total += mines2401;
    total += mines2403;
  }

  /// The next byte to read in the file buffer.
  size_t cursor;
  /// Records of the chunk being counted: its length divided by 8.
  uint32_t recordCount = 0;
  /// Records with id 2401 in both chunks.
  int32_t mines2401 = 0;
  /// Records with id 2403 in both chunks.
  int32_t mines2403 = 0;

 private:
  static constexpr size_t kIslandContent = 116;
  static constexpr size_t kNameField = 16;
  static constexpr size_t kRecord = 8;

  [[gnu::always_inline]] bool ReadRecordCount(const SavegameBuffer& file) {
    if (!file.Fits(cursor, 4)) return false;
    recordCount = file.Uint32At(cursor) / kRecord;
    cursor += 4;
    return true;
  }

  // One pass over the chunk's records; false when one of them does not fit.
  [[gnu::always_inline]] bool CountRecords(SavegameBuffer& file) {
    uint32_t inside = file.RecordsInside(cursor, recordCount);
    if (inside < recordCount) {
      file.CountToEnd(cursor);
      return false;
    }
    MineCount mines = file.CountMines(cursor, inside);
    mines2401 += static_cast<int32_t>(mines.ids2401);
    mines2403 += static_cast<int32_t>(mines.ids2403);
    cursor += inside * kRecord;
    return inside == recordCount;
  }
};
