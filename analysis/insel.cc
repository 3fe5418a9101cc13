#include "analysis/insel.h"

#include "core/analyser.h"

// Bytes of the island chunk's content and of a chunk's name field.
constexpr size_t kIslandContent = 116;
constexpr size_t kNameField = 16;
constexpr size_t kRecord = 8;

void Analyser::CountIslandMines(SavegameBuffer& file, size_t tag, int64_t& total) const {
  Insel island(tag + 20);
  island.CountMines(file, total);
}

void Insel::CountMines(SavegameBuffer& file, int64_t& total) {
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

bool Insel::ReadRecordCount(const SavegameBuffer& file) {
  if (!file.Fits(cursor, 4)) return false;
  recordCount = file.Uint32At(cursor) / kRecord;
  cursor += 4;
  return true;
}

// One pass over the chunk's records; false when one of them does not fit.
bool Insel::CountRecords(SavegameBuffer& file) {
  uint32_t inside = file.RecordsInside(cursor, recordCount);
  MineCount mines = file.CountMines(cursor, inside);
  mines2401 += static_cast<int32_t>(mines.ids2401);
  mines2403 += static_cast<int32_t>(mines.ids2403);
  cursor += inside * kRecord;
  return inside == recordCount;
}
