// Holds the ore-mine count of arbitrary bytes against the literal walk: the plain walk and
// every kept instruction set this processor runs, each with the run index built at once, as
// needed and never, and through the report line; and the islands one by one, each against the
// literal walk's island, adding up to the total.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "analysis/plain_count.h"
#include "analysis/reference_walk.h"
#include "analysis/simd/fast_count.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"

namespace {

constexpr Indexing kEveryIndexing[] = {Indexing::kAsNeeded, Indexing::kAtOnce, Indexing::kNever};

std::vector<Simd> Runnable() {
  std::vector<Simd> sets;
  for (Simd simd : kKeptSimd)
    if (Runs(simd)) sets.push_back(simd);
  return sets;
}

bool SameField(auto field, std::optional<int> literal) {
  return field ? literal == int{*field} : !literal;
}

bool SameIslands(const std::vector<IslandReport>& islands,
                 const std::vector<ReferenceIsland>& literal) {
  if (islands.size() != literal.size()) return false;
  for (size_t i = 0; i < islands.size(); ++i) {
    const IslandReport& got = islands[i];
    const ReferenceIsland& want = literal[i];
    if (got.offset != want.offset || !SameField(got.number, want.number) ||
        !SameField(got.width, want.width) || !SameField(got.height, want.height) ||
        !SameField(got.x, want.x) || !SameField(got.y, want.y) || got.mines2401 != want.mines2401 ||
        got.mines2403 != want.mines2403)
      return false;
  }
  return true;
}

Text ReportLine(const uint8_t* data, size_t size) {
  ScriptedDialogs dialogs;
  FakePlatform platform(dialogs);
  ScopedPlatform scoped(platform);
  platform.AddFile("C:\\fuzz.gam", std::string(reinterpret_cast<const char*>(data), size));
  return AnalyseSavegame(platform, "C:\\", "fuzz.gam").line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Simd> kRunnable = Runnable();
  std::span<const uint8_t> file(data, size);
  int64_t literal = ReferenceOreMines(file);
  std::vector<ReferenceIsland> literalIslands = ReferenceIslands(file);
  for (Indexing indexing : kEveryIndexing) {
    if (CountOreMinesPlain(file, indexing) != literal) std::abort();
    for (Simd simd : kRunnable)
      if (CountOreMinesWith(simd, file, indexing) != literal) std::abort();
    if (!SameIslands(IslandsOf(file, indexing), literalIslands)) std::abort();
  }
  if (ReportLine(data, size) != "Anzahl Erzminen: " + std::to_string(literal)) std::abort();
  SavegameReport withIslands = AnalyseSavegameBytes(file, true);
  int64_t sum = 0;
  for (const IslandReport& island : *withIslands.islands) sum += island.OreMines();
  if (sum != literal || withIslands.oreMines != literal) std::abort();
  return 0;
}
