// The search for the game's Wine prefix over homes of many kinds, none of them with the game,
// against a clean home holding only ~/.wine, as every start looked before the search: in the
// process, and as the whole start of tarnoquell-scan on the folder of one savegame. The homes:
// - 200 Steam (Proton) prefixes, each user.reg some 33 KB, the size of the one a fresh Wine
//   prefix writes;
// - 5,000 Steam prefixes, more than the search considers;
// - 16 Steam prefixes whose user.reg are hard links to one registry of 96 MiB, which the search
//   reads once, and to one of 256 MiB, beyond what it reads in all;
// - hostile launcher files: a libraryfolders.vdf naming 30,000 libraries, and Lutris and Heroic
//   files of nearly 1 MiB each, deeply nested or naming thousands of prefixes.
// Read the figures as ratios to the clean home of the same run; all are wall-clock times with
// the files in the page cache, as on any start after the first.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/homes.h"
#include "bench/program_run.h"
#include "location/install_dir.h"
#include "platform/linux/wine_prefix.h"
#include "savegen/savegame_generator.h"

namespace {

namespace fs = std::filesystem;

// A registry of about size bytes, written as Wine writes one: the same keys over and over.
void WriteLargeRegistry(const fs::path& path, size_t size) {
  std::string block = UserReg();
  std::ofstream out(path, std::ios::binary);
  for (size_t written = 0; written + block.size() <= size; written += block.size()) out << block;
}

// Steam prefixes 1 to count in home, each user.reg a hard link to the one registry given.
void LinkPrefixes(const fs::path& home, const fs::path& registry, int count) {
  fs::path compatdata = home / ".local/share/Steam/steamapps/compatdata";
  for (int id = 1; id <= count; ++id) {
    fs::path pfx = compatdata / std::to_string(id) / "pfx";
    fs::create_directories(pfx);
    fs::create_hard_link(registry, pfx / "user.reg");
  }
}

// Launcher files that no launcher writes, each just under the search's bound for one file.
void WriteHostileLauncherFiles(const fs::path& home) {
  constexpr size_t kNearlyOneMiB = (size_t{1} << 20) - 4096;
  fs::create_directories(home / ".steam/steam/steamapps");
  std::string vdf = "\"libraryfolders\"\n{\n";
  for (int i = 0; vdf.size() < kNearlyOneMiB - 64; ++i)
    vdf += "\"" + std::to_string(i) + "\" { \"path\" \"/nowhere/" + std::to_string(i) + "\" }\n";
  std::ofstream(home / ".steam/steam/steamapps/libraryfolders.vdf") << vdf << "}\n";
  fs::create_directories(home / ".config/lutris/games");
  fs::create_directories(home / ".config/heroic/GamesConfig");
  std::string yaml = "game:\n";
  for (int depth = 1; yaml.size() < kNearlyOneMiB - 128; depth = depth % 200 + 1)
    yaml += std::string(2 * depth, ' ') + "k" + std::to_string(depth) + ":\n";
  yaml += "  prefix: /nowhere\n";
  std::string json = "{";
  for (int i = 0; json.size() < kNearlyOneMiB - 128; ++i)
    json += "\"g" + std::to_string(i) + "\": {\"winePrefix\": \"/nowhere/" + std::to_string(i) +
            "\"}, ";
  json += "\"last\": " + std::string(63, '{') + std::string(63, '}') + "}";
  for (int i = 0; i < 40; ++i) {
    std::ofstream(home / ".config/lutris/games" / ("game" + std::to_string(i) + ".yml")) << yaml;
    std::ofstream(home / ".config/heroic/GamesConfig" / (std::to_string(i) + ".json")) << json;
  }
}

// The homes, made once for the whole run.
struct Homes {
  fs::path root;
  std::string bare, steam, many, linked96, linked256, launchers, savegame;

  Homes() {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    std::string reg = UserReg();
    auto home = [&](const char* name) {
      fs::path folder = root / name;
      MakePrefix(folder / ".wine", reg);
      return folder.string();
    };
    bare = home("bare");
    steam = (root / "steam").string();
    MakeSteamHome(steam, 200);
    many = home("many");
    fs::path compatdata = fs::path(many) / ".local/share/Steam/steamapps/compatdata";
    for (int id = 0; id < 5000; ++id) {
      fs::create_directories(compatdata / std::to_string(200000 + id) / "pfx");
      std::ofstream(compatdata / std::to_string(200000 + id) / "pfx/user.reg") << reg;
    }
    linked96 = home("linked96");
    WriteLargeRegistry(root / "registry96.reg", size_t{96} << 20);
    LinkPrefixes(linked96, root / "registry96.reg", 16);
    linked256 = home("linked256");
    WriteLargeRegistry(root / "registry256.reg", size_t{256} << 20);
    LinkPrefixes(linked256, root / "registry256.reg", 16);
    launchers = home("launchers");
    WriteHostileLauncherFiles(launchers);
    savegame = (root / "game01.gam").string();
    std::ofstream(savegame, std::ios::binary) << GenerateSavegame(1, 4096).bytes;
  }
  ~Homes() { fs::remove_all(root); }
};

const Homes& TheHomes() {
  static Homes homes;
  return homes;
}

enum class Home { kClean, k200Steam, k5000Steam, k16LinksTo96MiB, k16LinksTo256MiB, kLaunchers };

const std::string& HomeFolder(Home home) {
  const Homes& homes = TheHomes();
  switch (home) {
    case Home::kClean:
      break;
    case Home::k200Steam:
      return homes.steam;
    case Home::k5000Steam:
      return homes.many;
    case Home::k16LinksTo96MiB:
      return homes.linked96;
    case Home::k16LinksTo256MiB:
      return homes.linked256;
    case Home::kLaunchers:
      return homes.launchers;
  }
  return homes.bare;
}

void UseHome(const std::string& home) {
  setenv("HOME", home.c_str(), 1);
  unsetenv("WINEPREFIX");
}

void ChoosePrefixIn(benchmark::State& state, Home home) {
  UseHome(HomeFolder(home));
  for (auto _ : state) {
    WinePrefix prefix = WinePrefix::FromEnvironment(kGameKey, kInstallDirValue);
    if (prefix.ChosenAs() != WinePrefix::Origin::kDefault) state.SkipWithError("wrong prefix");
    benchmark::DoNotOptimize(prefix);
  }
}

// The folder of the savegame, which is listed through the prefix: a savegame named by host path
// alone would need no search.
void StartScan(benchmark::State& state, Home home) {
  UseHome(HomeFolder(home));
  TimeScanProgram(state, fs::path(TheHomes().savegame).parent_path().string());
}

#define TQ_HOMES(bench, ...)                                                                 \
  BENCHMARK_CAPTURE(bench, CleanHome, Home::kClean) __VA_ARGS__;                             \
  BENCHMARK_CAPTURE(bench, With200SteamPrefixes, Home::k200Steam) __VA_ARGS__;               \
  BENCHMARK_CAPTURE(bench, With5000SteamPrefixes, Home::k5000Steam) __VA_ARGS__;             \
  BENCHMARK_CAPTURE(bench, With16LinksTo96MiBRegistry, Home::k16LinksTo96MiB) __VA_ARGS__;   \
  BENCHMARK_CAPTURE(bench, With16LinksTo256MiBRegistry, Home::k16LinksTo256MiB) __VA_ARGS__; \
  BENCHMARK_CAPTURE(bench, WithHostileLauncherFiles, Home::kLaunchers) __VA_ARGS__

TQ_HOMES(ChoosePrefixIn, ->Unit(benchmark::kMillisecond));
TQ_HOMES(StartScan, ->Unit(benchmark::kMillisecond)->UseRealTime());

}  // namespace
