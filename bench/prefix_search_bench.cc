// The search for the game's Wine prefix over a home holding 200 Steam (Proton) prefixes, none of
// them with the game, against a home holding only ~/.wine, as every start looked before the
// search: in the process, and as the whole start of tarnoquell-scan on one savegame. Each
// user.reg is some 33 KB, the size of the one a fresh Wine prefix writes. Read the figures as
// differences and ratios within one run; all are wall-clock times with the files in the page
// cache, as on any start after the first.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/program_run.h"
#include "location/install_dir.h"
#include "platform/linux/wine_prefix.h"
#include "savegen/savegame_generator.h"

namespace {

namespace fs = std::filesystem;

std::string UserReg() {
  std::string reg =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n";
  for (int key = 0; key < 50; ++key) {
    reg += "\n[Software\\\\Wine\\\\Settings" + std::to_string(key) + "] 1797420929\n";
    reg += "#time=1dd8d518d227766\n";
    for (int value = 0; value < 12; ++value)
      reg += "\"Value" + std::to_string(value) + "\"=\"C:\\\\windows\\\\system32\\\\some.dll,-" +
             std::to_string(key * 100 + value) + "\"\n";
  }
  return reg;
}

void MakePrefix(const fs::path& prefix, const std::string& userReg) {
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(prefix / "drive_c");
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  fs::create_directory_symlink("/", prefix / "dosdevices/z:");
  std::ofstream(prefix / "user.reg") << userReg;
}

// Two homes made once for the whole run: ~/.wine alone, and ~/.wine beside 200 Steam prefixes.
struct Homes {
  fs::path root;
  std::string bare, steam, savegame;

  Homes() {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    bare = (root / "bare").string();
    steam = (root / "steam").string();
    std::string reg = UserReg();
    MakePrefix(fs::path(bare) / ".wine", reg);
    MakePrefix(fs::path(steam) / ".wine", reg);
    fs::path compatdata = fs::path(steam) / ".local/share/Steam/steamapps/compatdata";
    for (int id = 0; id < 200; ++id)
      MakePrefix(compatdata / std::to_string(200000 + id * 10) / "pfx", reg);
    savegame = (root / "game01.gam").string();
    std::ofstream(savegame, std::ios::binary) << GenerateSavegame(1, 4096).bytes;
  }
  ~Homes() { fs::remove_all(root); }
};

const Homes& TheHomes() {
  static Homes homes;
  return homes;
}

void UseHome(const std::string& home) {
  setenv("HOME", home.c_str(), 1);
  unsetenv("WINEPREFIX");
}

void ChoosePrefixIn(benchmark::State& state, bool steam) {
  UseHome(steam ? TheHomes().steam : TheHomes().bare);
  for (auto _ : state) {
    WinePrefix prefix = WinePrefix::FromEnvironment(kGameKey, kInstallDirValue);
    if (prefix.ChosenAs() != WinePrefix::Origin::kDefault) state.SkipWithError("wrong prefix");
    benchmark::DoNotOptimize(prefix);
  }
}
BENCHMARK_CAPTURE(ChoosePrefixIn, OnlyWineDefault, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ChoosePrefixIn, With200SteamPrefixes, true)->Unit(benchmark::kMillisecond);

void StartScan(benchmark::State& state, bool steam) {
  UseHome(steam ? TheHomes().steam : TheHomes().bare);
  TimeScanProgram(state, TheHomes().savegame);
}
BENCHMARK_CAPTURE(StartScan, OnlyWineDefault, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(StartScan, With200SteamPrefixes, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
