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
  /// file ends the walk, and the island adds what it counted until then.
  void CountMines(SavegameBuffer& file, int64_t& total);

  /// The next byte to read in the file buffer.
  size_t cursor;
  /// Records of the chunk being counted: its length divided by 8.
  uint32_t recordCount = 0;
  int32_t mines2401 = 0;
  int32_t mines2403 = 0;

 private:
  bool ReadRecordCount(const SavegameBuffer& file);
  bool CountRecords(SavegameBuffer& file);
};
