// tarnoquell-scan over a folder of 500 savegames of 1 MiB against the floor under it: a loop
// that only lists the folder and reads every savegame into one reused buffer; the JSON report,
// which computes each file's structure and digest, and the islands one by one, against the
// lines, which do neither. Then the start-up of the program itself: a folder holding one
// savegame, or two, against that savegame by name. Read the figures as ratios within one run,
// against ReadEverySavegame/Read; all are wall-clock times.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "bench/program_run.h"
#include "cli/scan.h"
#include "platform/testing/test_prefix.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace {

constexpr int kSavegames = 500;
constexpr size_t kSavegameSize = 1 << 20;

constexpr size_t kBigSavegameSize = 16 << 20;

/// The prefix, made once: C:\Games\ANNO1602\SAVEGAME with kSavegames savegames, the name table
/// beside it, C:\One and C:\Two holding one and two savegames of the same size, and C:\Big one
/// savegame of kBigSavegameSize.
TestPrefix& Prefix() {
  static TestPrefix prefix;
  static bool made = false;
  if (made) return prefix;
  std::vector<NameTableEntry> names;
  for (int i = 0; i < kSavegames; ++i) {
    std::string name = i < 100 ? NumberedSavegameName(i) : "save" + std::to_string(i) + ".gam";
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/" + name,
                   GenerateSavegame(static_cast<uint64_t>(i), kSavegameSize).bytes);
    if (i < 100) names.push_back({i, DisplayName(1, i)});
  }
  prefix.AddFile("drive_c/Games/ANNO1602/Game.dat", NameTable(names));
  std::string one = GenerateSavegame(1, kSavegameSize).bytes;
  prefix.AddFile("drive_c/One/game01.gam", one);
  prefix.AddFile("drive_c/Two/game01.gam", one);
  prefix.AddFile("drive_c/Two/game02.gam", one);
  prefix.AddFile("drive_c/Big/game01.gam", GenerateSavegame(7, kBigSavegameSize).bytes);
  setenv("WINEPREFIX", prefix.Path("").c_str(), 1);
  made = true;
  return prefix;
}

std::string SavegameFolder() { return Prefix().Path("drive_c/Games/ANNO1602/SAVEGAME"); }

// What any report of the folder has to do: list it, and read each savegame whole. With count
// set, each is counted too, as bare as can be: what is left between this and the scan is the
// scan's own.
void ReadEverySavegame(benchmark::State& state, bool count) {
  std::string folder = SavegameFolder();
  std::vector<char> buffer;
  size_t read = 0;
  for (auto _ : state) {
    read = 0;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
      std::string_view name = entry->d_name;
      if (!name.ends_with(".gam")) continue;
      int file = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
      struct stat info;
      fstat(file, &info);
      if (buffer.size() < static_cast<size_t>(info.st_size)) buffer.resize(info.st_size);
      ssize_t got = ::read(file, buffer.data(), info.st_size);
      close(file);
      read += static_cast<size_t>(got);
      if (count)
        benchmark::DoNotOptimize(
            CountOreMines({reinterpret_cast<const uint8_t*>(buffer.data()), size_t(got)}));
    }
    closedir(dir);
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(read));
}
BENCHMARK_CAPTURE(ReadEverySavegame, Read, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(ReadEverySavegame, ReadAndCount, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Takes the report and drops it, as a pipe to a reader that keeps up would.
class DiscardingOutput final : public Output {
 protected:
  bool Put(const char*, size_t) override { return true; }
};

// The whole run of the program but its start: listing, names, reading, analysis, report.
void TimeScan(benchmark::State& state, ScanOptions options) {
  options.paths = {SavegameFolder()};
  LinuxPlatform& platform = Prefix().Start();
  DiscardingOutput out, err;
  for (auto _ : state)
    if (RunScan(options, platform, Prefix().dialogs, out, err) != 0)
      state.SkipWithError("the scan failed");
  state.SetBytesProcessed(state.iterations() * kSavegames * static_cast<int64_t>(kSavegameSize));
}

void ScanFolder(benchmark::State& state) {
  ScanOptions options;
  options.jobs = static_cast<unsigned>(state.range(0));
  TimeScan(state, options);
}
BENCHMARK(ScanFolder)
    ->ArgName("jobs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The JSON report of the folder against the lines, each run in turn on one thread so that both meet
// the same disk cache and the same neighbours: "ratio" is the report's time over the lines'.
void JsonAgainstLines(benchmark::State& state, bool islands) {
  ScanOptions lines, report;
  report.json = true;
  report.islands = islands;
  lines.paths = report.paths = {SavegameFolder()};
  lines.jobs = report.jobs = 1;
  LinuxPlatform& platform = Prefix().Start();
  DiscardingOutput out, err;
  std::chrono::duration<double> linesTime{}, reportTime{};
  for (auto _ : state) {
    for (auto [options, time] : {std::pair{&lines, &linesTime}, {&report, &reportTime}}) {
      auto start = std::chrono::steady_clock::now();
      if (RunScan(*options, platform, Prefix().dialogs, out, err) != 0)
        state.SkipWithError("the scan failed");
      *time += std::chrono::steady_clock::now() - start;
    }
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["lines_ms"] = 1000 * linesTime.count() / runs;
  state.counters["report_ms"] = 1000 * reportTime.count() / runs;
  state.counters["ratio"] = reportTime / linesTime;
}
BENCHMARK_CAPTURE(JsonAgainstLines, Facts, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(JsonAgainstLines, FactsIslandsTiles, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The processor time of this process so far, which other work on the machine does not stretch.
double ProcessSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The quartiles of ratios, as the counters name_q1, name_median and name_q3.
void SetQuartiles(benchmark::State& state, const std::string& name, std::vector<double> ratios) {
  std::sort(ratios.begin(), ratios.end());
  auto quantile = [&](double q) { return ratios[static_cast<size_t>(q * (ratios.size() - 1))]; };
  state.counters[name + "_q1"] = quantile(0.25);
  state.counters[name + "_median"] = quantile(0.5);
  state.counters[name + "_q3"] = quantile(0.75);
}

// The lines with the islands one by one against the lines alone, in turn on one thread as
// above, on the folder of 500 savegames of 1 MiB (argument 0) or on one savegame of 16 MiB
// (argument 1). "ratio" is the islands' total wall-clock time over the lines'; ratio_q1,
// ratio_median and ratio_q3 are the quartiles of the ratios of single runs, and cpu_q1,
// cpu_median and cpu_q3 those of their processor times, which a busy machine spreads less.
void IslandsAgainstLines(benchmark::State& state) {
  ScanOptions lines, islands;
  islands.islands = true;
  lines.paths =
      islands.paths = {state.range(0) == 0 ? SavegameFolder() : Prefix().Path("drive_c/Big")};
  lines.jobs = islands.jobs = 1;
  LinuxPlatform& platform = Prefix().Start();
  DiscardingOutput out, err;
  std::chrono::duration<double> linesTime{}, islandsTime{};
  std::vector<double> ratios, cpuRatios;
  for (auto _ : state) {
    std::chrono::duration<double> wall[2];
    double cpu[2];
    for (int i = 0; i < 2; ++i) {
      auto start = std::chrono::steady_clock::now();
      double startCpu = ProcessSeconds();
      if (RunScan(i == 0 ? lines : islands, platform, Prefix().dialogs, out, err) != 0)
        state.SkipWithError("the scan failed");
      cpu[i] = ProcessSeconds() - startCpu;
      wall[i] = std::chrono::steady_clock::now() - start;
    }
    linesTime += wall[0];
    islandsTime += wall[1];
    ratios.push_back(wall[1] / wall[0]);
    cpuRatios.push_back(cpu[1] / cpu[0]);
  }
  double runs = static_cast<double>(state.iterations());
  state.counters["lines_ms"] = 1000 * linesTime.count() / runs;
  state.counters["islands_ms"] = 1000 * islandsTime.count() / runs;
  state.counters["ratio"] = islandsTime / linesTime;
  SetQuartiles(state, "ratio", ratios);
  SetQuartiles(state, "cpu", cpuRatios);
  state.SetLabel(state.range(0) == 0 ? "500 savegames of 1 MiB" : "one savegame of 16 MiB");
}
BENCHMARK(IslandsAgainstLines)
    ->Arg(0)
    ->Arg(1)
    ->MinTime(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The page against the breakdown it is drawn from: the same gathering and facts, another writer.
void ScanFolderReport(benchmark::State& state, bool html) {
  ScanOptions options;
  options.jobs = 2;
  options.html = html;
  options.json = options.islands = !html;
  TimeScan(state, options);
}
BENCHMARK_CAPTURE(ScanFolderReport, JsonIslands, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(ScanFolderReport, Html, true)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program's start on a path inside the prefix.
void RunProgram(benchmark::State& state, const std::string& relative) {
  TimeScanProgram(state, Prefix().Path(relative));
}
BENCHMARK_CAPTURE(RunProgram, SavegameByName, std::string("drive_c/One/game01.gam"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(RunProgram, FolderOfOne, std::string("drive_c/One"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Two names are sorted: the name order's collator is built.
BENCHMARK_CAPTURE(RunProgram, FolderOfTwo, std::string("drive_c/Two"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
