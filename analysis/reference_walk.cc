/*
 * Tests each position of a file for the island tag and, at each hit, walks the island's record
 * chunks with a cursor, counting ore mines until the records or the file end. Each tag gets a
 * fresh walk, so overlapping islands count shared records again; only the allowance of kept mine
 * records is shared between walks. The total and the tiles are derived from the resulting islands.
 */
#include "analysis/reference_walk.h"

#include <cstring>
#include <utility>

#include "analysis/savegame_format.h"

using namespace savegame_format;

namespace {

struct LiteralWalk {
  std::span<const uint8_t> file;
  size_t cursor;
  // Mine records still to keep.
  size_t& keep;
  uint32_t recordCount = 0;
  int32_t mines2401 = 0;
  int32_t mines2403 = 0;
  bool cut = false;
  std::vector<ReferenceMine> mines = {};

  bool Fits(size_t width) const { return cursor <= file.size() && width <= file.size() - cursor; }

  bool ReadLength() {
    if (!Fits(kLengthField)) {
      cut = true;
      return false;
    }
    const uint8_t* at = &file[cursor];
    // The division drops a partial record: a length of 20 gives 2 records, and the next chunk is
    // then looked for 16 bytes on, not 20.
    recordCount = (at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24) / kRecord;
    cursor += kLengthField;
    return true;
  }

  bool Pass() {
    for (uint32_t i = 0; i < recordCount; ++i) {
      if (!Fits(kRecord)) {
        cut = true;
        return false;
      }
      uint8_t record[kRecord];
      std::memcpy(record, &file[cursor], kRecord);
      cursor += kRecord;
      unsigned id = record[0] | record[1] << 8;
      if (id == kOreMineId) ++mines2401;
      if (id == kOtherOreMineId) ++mines2403;
      // Counting goes on once the allowance is used up, so mines may hold fewer records than the
      // counters say.
      if ((id == kOreMineId || id == kOtherOreMineId) && keep > 0) {
        --keep;
        mines.push_back({static_cast<int>(id), record[2], record[3]});
      }
    }
    return true;
  }

  int64_t Island() {
    cursor += kIslandContent + kNameField;
    if (!ReadLength()) return 0;
    // A missing second chunk ends the walk without setting cut; it is not looked for when the
    // first was cut.
    if (Pass() && Fits(kInselhausField.size()) &&
        std::memcmp(&file[cursor], kInselhausField.data(), kInselhausField.size()) == 0) {
      cursor += kNameField;
      if (ReadLength()) Pass();
    }
    return int64_t{mines2401} + mines2403;
  }
};

}  // namespace

std::vector<ReferenceIsland> ReferenceIslands(std::span<const uint8_t> file, size_t maxMines) {
  std::vector<ReferenceIsland> islands;
  size_t keep = maxMines;
  for (size_t p = 0; p + kIslandTag.size() <= file.size(); ++p) {
    if (std::memcmp(&file[p], kIslandTag.data(), kIslandTag.size()) != 0) continue;
    // Each field read byte by byte, little-endian, only when all its bytes lie in the file.
    auto field = [&](size_t at, size_t width) -> std::optional<int> {
      size_t first = p + kHeader + at;
      if (first + width > file.size()) return std::nullopt;
      int value = 0;
      for (size_t i = width; i-- > 0;) value = value * 256 + file[first + i];
      return value;
    };
    LiteralWalk walk{.file = file, .cursor = p + kHeader, .keep = keep};
    walk.Island();
    islands.push_back({p, field(0, 1), field(1, 1), field(2, 1), field(4, 2), field(6, 2),
                       walk.mines2401, walk.mines2403, walk.cut, std::move(walk.mines)});
  }
  return islands;
}

int64_t ReferenceOreMines(std::span<const uint8_t> file) {
  int64_t total = 0;
  // With maxMines left at 0 no records are kept, yet the counters are complete.
  for (const ReferenceIsland& island : ReferenceIslands(file))
    total += int64_t{island.mines2401} + island.mines2403;
  return total;
}

std::vector<MineTile> ReferenceTiles(const ReferenceIsland& island) {
  std::vector<MineTile> tiles;
  // A kept record starts at least 156 bytes behind its tag, so an island from ReferenceIslands
  // that has one also has x and y.
  for (const ReferenceMine& mine : island.mines)
    tiles.push_back(
        {static_cast<uint16_t>(mine.id), *island.x + mine.byte2, *island.y + mine.byte3});
  return tiles;
}
