#pragma once

#include <cstddef>
#include <cstdint>

#include "analysis/savegame_format.h"

/// The walk over one island: its building records, from the chunk behind the island chunk and
/// from an "INSELHAUS" chunk directly behind that one.
class Insel {
 public:
  /// An island whose chunk content begins at content, its tag's position plus 20.
  explicit Insel(size_t content) : cursor(content) {}

  /// Adds the island's ore mines in file to total. A field that does not lie wholly inside the
  /// file ends the walk, and the island adds what it counted until then. The counter reads the
  /// fields and counts runs of records: PlainRecordCounter or VectorRecordCounter.
  template <class RecordCounter>
  [[gnu::always_inline]] void CountMines(RecordCounter& file, int64_t& total) {
    using namespace savegame_format;
    cursor += kIslandContent + kNameField;  // whatever the records chunk is called
    if (ReadRecordCount(file) && CountRecords(file) && file.Holds(cursor, kInselhausField)) {
      cursor += kNameField;
      if (ReadRecordCount(file)) CountRecords(file);
    }
    total += int64_t{mines2401} + mines2403;
  }

  /// The next byte to read in the file.
  size_t cursor;
  /// Records of the chunk being counted: its length divided by 8.
  uint32_t recordCount = 0;
  /// Records with id 2401 in both chunks.
  int32_t mines2401 = 0;
  /// Records with id 2403 in both chunks.
  int32_t mines2403 = 0;
  /// Whether the walk ended at a length field or records that the file's end cuts off; a count
  /// that drops the Insel drops the stores too.
  bool cut = false;

 private:
  template <class RecordCounter>
  [[gnu::always_inline]] bool ReadRecordCount(const RecordCounter& file) {
    if (!file.Fits(cursor, savegame_format::kLengthField)) {
      cut = true;
      return false;
    }
    recordCount = file.Uint32At(cursor) / savegame_format::kRecord;
    cursor += savegame_format::kLengthField;
    return true;
  }

  // The chunk's records as far as they lie inside the file; false, the cursor left at the
  // chunk's first record, when one of them does not.
  template <class RecordCounter>
  [[gnu::always_inline]] bool CountRecords(RecordCounter& file) {
    if (!file.CountRecords(cursor, recordCount, mines2401, mines2403)) {
      cut = true;
      return false;
    }
    cursor += size_t{recordCount} * savegame_format::kRecord;
    return true;
  }
};
