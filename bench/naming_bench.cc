// The display-name lookup as the window makes it on every selection: open the name table, read
// it, search it. The table lives in memory (FakePlatform), so the figure is the lookup's own cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "naming/display_name.h"
#include "platform/testing/fake_platform.h"

namespace {

/// A table in the game's layout with entries 0 to count - 1, CRLF line ends.
std::string NameTable(int count) {
  std::string table = "Objekt: SPIELNAME\r\n\r\n";
  char line[64];
  for (int i = 0; i < count; ++i) {
    std::snprintf(line, sizeof line, "Name: %d, \"Inselwelt Nummer %02d\", %d\r\n", i, i + 1,
                  i % 3);
    table += line;
  }
  return table;
}

/// Looks fileName up in a table of state.range(0) entries; found tells whether it has a name there.
void LookUp(benchmark::State& state, const Text& fileName, bool found) {
  FakePlatform platform;
  std::string table = NameTable(static_cast<int>(state.range(0)));
  platform.AddFile("C:\\Game.dat", table);
  if ((SavegameDisplayName(platform, "", fileName) != fileName) != found)
    state.SkipWithError("the table does not give the expected result");
  for (auto _ : state) benchmark::DoNotOptimize(SavegameDisplayName(platform, "", fileName));
  state.counters["tableBytes"] = static_cast<double>(table.size());
}

void BM_FirstEntry(benchmark::State& state) { LookUp(state, "game00.gam", true); }
void BM_LastEntryInReach(benchmark::State& state) {
  // Beyond about 4096 characters the entries are out of reach; 99 is the last two-digit number.
  LookUp(state,
         state.range(0) > 99 ? "game99.gam" : "game" + std::to_string(state.range(0) - 1) + ".gam",
         true);
}
void BM_MissingEntry(benchmark::State& state) { LookUp(state, "game7x.gam", false); }
void BM_NotASavegameNumber(benchmark::State& state) { LookUp(state, "lastgame.gam", false); }

}  // namespace

// 40 entries: about 1500 bytes, a table of realistic size; 200 entries: about 7800 bytes, of
// which only the first 4096 characters are read.
BENCHMARK(BM_FirstEntry)->Arg(40)->Arg(200);
BENCHMARK(BM_LastEntryInReach)->Arg(40)->Arg(200);
BENCHMARK(BM_MissingEntry)->Arg(40)->Arg(200);
BENCHMARK(BM_NotASavegameNumber)->Arg(40)->Arg(200);
