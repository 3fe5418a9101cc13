// Listing a big savegame folder against a bare readdir of it, and opening what a listing gives:
// names that need the folder's entries (outside Windows-1252) against names found at once, and
// the name table looked for beside each savegame in a crowded parent against an empty one.
#include <benchmark/benchmark.h>
#include <dirent.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "location/savegame_list.h"
#include "platform/platform.h"
#include "platform/testing/test_prefix.h"

namespace {

constexpr int kAsciiSavegames = 20000;
constexpr int kBestFitSavegames = 8000;
constexpr int kBesideSavegames = 1000;
constexpr int kCrowdedParent = 100000;

// UTF-8 letters that Windows-1252 lacks and Wine lists as a look-alike: ā ś ł ő.
constexpr const char* kBestFitLetters[] = {"\xC4\x81", "\xC5\x9B", "\xC5\x82", "\xC5\x91"};

/// A prefix made once: C:\SAVEGAME with kAsciiSavegames ASCII savegames and a few other files,
/// C:\FIT with kBestFitSavegames savegames named outside Windows-1252, and C:\CROWDED\S and
/// C:\EMPTY\S with kBesideSavegames each, the parent of the first holding kCrowdedParent files
/// and no name table.
TestPrefix& Folders() {
  static TestPrefix prefix;
  static bool made = false;
  if (made) return prefix;
  char name[64];
  for (int i = 0; i < kAsciiSavegames; ++i) {
    std::snprintf(name, sizeof name, "%s%05d.%s", i % 3 ? "game" : "Spiel-", i,
                  i % 7 ? "gam" : "GAM");
    prefix.AddFile(std::string("drive_c/SAVEGAME/") + name, "");
  }
  for (const char* other : {"readme.txt", "Game.dat", "x.Gam"})
    prefix.AddFile(std::string("drive_c/SAVEGAME/") + other, "");
  for (int i = 0; i < kBestFitSavegames; ++i) {
    std::snprintf(name, sizeof name, "g%sme%05d.gam", kBestFitLetters[i % 4], i);
    prefix.AddFile(std::string("drive_c/FIT/") + name, "");
  }
  for (const char* parent : {"CROWDED", "EMPTY"}) {
    for (int i = 0; i < kBesideSavegames; ++i) {
      std::snprintf(name, sizeof name, "/S/game%04d.gam", i);
      prefix.AddFile(std::string("drive_c/") + parent + name, "");
    }
  }
  for (int i = 0; i < kCrowdedParent; ++i) {
    std::snprintf(name, sizeof name, "drive_c/CROWDED/other%06d", i);
    prefix.AddFile(name, "");
  }
  prefix.Start();
  // A folder's entries are kept only once its last change is a clock tick old.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  made = true;
  return prefix;
}

void BM_ListSavegames(benchmark::State& state) {
  Platform& platform = Folders().platform();
  for (auto _ : state) {
    TStringList list = ListSavegames(platform, "C:\\SAVEGAME").names;
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_ListSavegames)->Unit(benchmark::kMillisecond);

void BM_BareReaddir(benchmark::State& state) {
  std::string host = Folders().Path("drive_c/SAVEGAME");
  for (auto _ : state) {
    size_t count = 0;
    DIR* dir = opendir(host.c_str());
    while (dirent* entry = readdir(dir)) count += entry->d_name[0] != 0;
    closedir(dir);
    benchmark::DoNotOptimize(count);
  }
}
BENCHMARK(BM_BareReaddir)->Unit(benchmark::kMillisecond);

// What the window does with a folder: list it, then open each savegame and look for the name
// table beside it. Items are savegames, so that folders of different sizes compare per name.
void ListAndOpen(benchmark::State& state, const Text& folder) {
  Platform& platform = Folders().platform();
  size_t savegames = 0;
  for (auto _ : state) {
    SavegameListing listing = ListSavegames(platform, folder);
    size_t opened = 0;
    for (const Text& name : listing.names.Lines()) {
      opened += platform.OpenFile(listing.folderPrefix + name) != nullptr;
      opened += platform.OpenFile(listing.nameTableDir + "\\Game.dat") != nullptr;
    }
    benchmark::DoNotOptimize(opened);
    savegames = listing.names.Lines().size();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * savegames));
  state.counters["savegames"] = static_cast<double>(savegames);
}
BENCHMARK_CAPTURE(ListAndOpen, Ascii, Text("C:\\SAVEGAME"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListAndOpen, OutsideWindows1252, Text("C:\\FIT"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListAndOpen, BesideCrowdedParent, Text("C:\\CROWDED\\S"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ListAndOpen, BesideEmptyParent, Text("C:\\EMPTY\\S"))
    ->Unit(benchmark::kMillisecond);

}  // namespace
