// Listing a big savegame folder against a bare readdir of it: what the name order costs.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/analyser.h"
#include "platform/linux_platform.h"
#include "platform/scripted_dialogs.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSavegames = 20000;

/// A prefix whose C:\SAVEGAME holds kSavegames savegames and a few other files, made once.
struct BigFolder {
  fs::path root;
  ScriptedDialogs dialogs;
  std::unique_ptr<LinuxPlatform> platform;

  BigFolder() {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "dosdevices");
    fs::create_directories(root / "drive_c" / "SAVEGAME");
    fs::create_symlink("../drive_c", root / "dosdevices" / "c:");
    for (int i = 0; i < kSavegames; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "%s%05d.%s", i % 3 ? "game" : "Spiel-", i,
                    i % 7 ? "gam" : "GAM");
      std::ofstream(root / "drive_c" / "SAVEGAME" / name);
    }
    for (const char* other : {"readme.txt", "Game.dat", "x.Gam"})
      std::ofstream(root / "drive_c" / "SAVEGAME" / other);
    platform = std::make_unique<LinuxPlatform>(WinePrefix::FromFolder(root.string()), dialogs);
    SetPlatform(platform.get());
  }
  ~BigFolder() { fs::remove_all(root); }
};

BigFolder& Folder() {
  static BigFolder folder;
  return folder;
}

void BM_ListSavegames(benchmark::State& state) {
  Folder();
  Analyser analyser(nullptr);
  for (auto _ : state) {
    TStringList list = analyser.ListSavegames("C:\\SAVEGAME");
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_ListSavegames)->Unit(benchmark::kMillisecond);

void BM_BareReaddir(benchmark::State& state) {
  std::string host = (Folder().root / "drive_c" / "SAVEGAME").string();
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
