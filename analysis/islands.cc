#include "analysis/islands.h"

#include "analysis/insel.h"
#include "analysis/plain_count.h"
#include "analysis/savegame_format.h"

using namespace savegame_format;

namespace {

// What the island content says of the island, each field as far as the file holds it.
IslandReport Described(const SavegameBytes& file, size_t tag) {
  const size_t content = tag + kHeader;
  auto byte = [&](size_t at) -> std::optional<uint8_t> {
    if (!file.Fits(content + at, 1)) return std::nullopt;
    return file.bytes[content + at];
  };
  auto word = [&](size_t at) -> std::optional<uint16_t> {
    if (!file.Fits(content + at, 2)) return std::nullopt;
    return static_cast<uint16_t>(file.bytes[content + at] | file.bytes[content + at + 1] << 8);
  };
  IslandReport island;
  island.offset = tag;
  island.number = byte(kIslandNumber);
  island.width = byte(kIslandWidth);
  island.height = byte(kIslandHeight);
  island.x = word(kIslandX);
  island.y = word(kIslandY);
  return island;
}

}  // namespace

// The same walk as CountOreMinesPlain over the same counter, so overlapping islands turn to
// the prefix sums as the total does and the breakdown stays linear; each island's own two
// counters are what its walk added to the total.
std::vector<IslandReport> IslandsOf(std::span<const uint8_t> bytes, Indexing indexing) {
  PlainRecordCounter file(bytes, indexing);
  std::vector<IslandReport> islands;
  ForEachTag(bytes, [&](size_t tag) {
    Insel island(tag + kHeader);
    int64_t ignored = 0;
    island.CountMines(file, ignored);
    IslandReport& report = islands.emplace_back(Described(file, tag));
    report.mines2401 = island.mines2401;
    report.mines2403 = island.mines2403;
  });
  return islands;
}

int64_t OreMinesOf(const std::vector<IslandReport>& islands) {
  int64_t mines = 0;
  for (const IslandReport& island : islands) mines += island.OreMines();
  return mines;
}
