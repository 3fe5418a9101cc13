// Listing a big savegame folder against a bare readdir of it: what the name order costs.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <cstdio>

#include "location/savegame_list.h"
#include "platform/platform.h"
#include "platform/testing/test_prefix.h"

namespace {

constexpr int kSavegames = 20000;

/// A prefix whose C:\SAVEGAME holds kSavegames savegames and a few other files, made once.
TestPrefix& Folder() {
  static TestPrefix prefix;
  static bool made = false;
  if (!made) {
    for (int i = 0; i < kSavegames; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%05d.%s", i % 3 ? "game" : "Spiel-", i,
                    i % 7 ? "gam" : "GAM");
      prefix.AddFile(std::string("drive_c/SAVEGAME/") + name, "");
    }
    for (const char* other : {"readme.txt", "Game.dat", "x.Gam"})
      prefix.AddFile(std::string("drive_c/SAVEGAME/") + other, "");
    prefix.Start();
    made = true;
  }
  return prefix;
}

void BM_ListSavegames(benchmark::State& state) {
  Folder();
  for (auto _ : state) {
    TStringList list = ListSavegames(ThePlatform(), "C:\\SAVEGAME").names;
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_ListSavegames)->Unit(benchmark::kMillisecond);

void BM_BareReaddir(benchmark::State& state) {
  std::string host = Folder().Path("drive_c/SAVEGAME");
  for (auto _ : state) {
    size_t count = 0;
    DIR* dir = opendir(host.c_str());
    while (dirent* entry = readdir(dir)) count += entry->d_name[0] != 0;
    closedir(dir);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BareReaddir)->Unit(benchmark::kMillisecond);

}  // namespace
