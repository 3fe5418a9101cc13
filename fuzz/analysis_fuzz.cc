// Holds the ore-mine count of arbitrary bytes against the literal walk: the plain walk and
// every kept instruction set this processor runs, each with the run index built at once, as
// needed and never, and through the report line; and the islands one by one, each against the
// literal walk's island, adding up to the total, with the tiles of the mines it counted; and
// the islands of every such set against the plain walk's, field by field and tile by tile, with
// a budget of tiles too small for the file as well.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "analysis/islands.h"
#include "analysis/plain_count.h"
#include "analysis/reference_walk.h"
#include "analysis/simd/fast_count.h"
#include "platform/testing/fake_platform.h"

namespace {

std::vector<Simd> Runnable() {
  std::vector<Simd> sets;
  for (Simd simd : kKeptSimd)
    if (Runs(simd)) sets.push_back(simd);
  return sets;
}

bool SameIslands(const std::vector<IslandReport>& islands,
                 const std::vector<ReferenceIsland>& literal) {
  return std::equal(
      islands.begin(), islands.end(), literal.begin(), literal.end(),
      [](const IslandReport& got, const ReferenceIsland& want) { return SameIsland(got, want); });
}

bool SameTiles(const std::vector<IslandReport>& islands,
               const std::vector<ReferenceIsland>& literal) {
  return std::equal(islands.begin(), islands.end(), literal.begin(), literal.end(),
                    [](const IslandReport& got, const ReferenceIsland& want) {
                      return got.mineTiles == ReferenceTiles(want);
                    });
}

// The islands with the tiles of the first maxTiles mines counted only, as a breakdown with a
// budget of maxTiles lists them.
std::vector<IslandReport> FirstTiles(std::vector<IslandReport> islands, size_t maxTiles) {
  for (IslandReport& island : islands) {
    if (island.mineTiles.size() > maxTiles) island.mineTiles.resize(maxTiles);
    maxTiles -= island.mineTiles.size();
  }
  return islands;
}

Text ReportLine(const uint8_t* data, size_t size) {
  FakePlatform platform;
  platform.AddFile("C:\\fuzz.gam", std::string(reinterpret_cast<const char*>(data), size));
  return AnalyseSavegame(platform, "C:\\", "fuzz.gam").line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Simd> kRunnable = Runnable();
  std::span<const uint8_t> file(data, size);
  // One literal walk gives both: the total is its islands' sum.
  std::vector<ReferenceIsland> literalIslands = ReferenceIslands(file, kMaxMineTiles);
  int64_t literal = 0;
  for (const ReferenceIsland& island : literalIslands)
    literal += int64_t{island.mines2401} + island.mines2403;
  for (Indexing indexing : kEveryIndexing) {
    if (CountOreMinesPlain(file, indexing) != literal) std::abort();
    for (Simd simd : kRunnable)
      if (CountOreMinesWith(simd, file, indexing) != literal) std::abort();
    std::vector<IslandReport> plain = IslandsOfPlain(file, indexing);
    std::vector<IslandReport> plainTiles = IslandsOfPlain(file, indexing, kMaxMineTiles);
    if (!SameIslands(plain, literalIslands)) std::abort();
    if (!SameTiles(plainTiles, literalIslands)) std::abort();
    size_t fewTiles = 1 + size % 7;
    std::vector<IslandReport> plainFewTiles = FirstTiles(plainTiles, fewTiles);
    for (Simd simd : kRunnable) {
      if (IslandsOfWith(simd, file, indexing) != plain) std::abort();
      if (IslandsOfWith(simd, file, indexing, kMaxMineTiles) != plainTiles) std::abort();
      if (IslandsOfWith(simd, file, indexing, fewTiles) != plainFewTiles) std::abort();
    }
  }
  if (ReportLine(data, size) != "Anzahl Erzminen: " + std::to_string(literal)) std::abort();
  SavegameReport withIslands = AnalyseSavegameBytes(file, {.islands = true});
  if (OreMinesOf(*withIslands.islands) != literal || withIslands.oreMines != literal) std::abort();
  SavegameReport withTiles = AnalyseSavegameBytes(file, {.mineTiles = true});
  int64_t tiles = withTiles.mineTilesLeftOut;
  for (const IslandReport& island : *withTiles.islands)
    tiles += static_cast<int64_t>(island.mineTiles.size());
  if (tiles != literal) std::abort();
  return 0;
}
