// floor_table [ROUNDS]: each whole-program case of tarnoquell-scan beside the floor it is held
// to, in one run:
// - the islands one by one against the plain lines, on one savegame of 16 MiB and on a folder of
//   500 savegames of 1 MiB;
// - a folder of 10,000 savegames of 64 KiB with --jobs 1 against floor_read, which only lists
//   the folder and reads each file into one reused buffer, and against floor_read --count, which
//   counts each one's ore mines too;
// - the program on a tiny savegame against floor_nothing, a static C program that does nothing;
// - the program on a tiny savegame in a home holding 200 Steam prefixes, none with the game,
//   against a home holding only ~/.wine; then on the folder that holds it, which is listed
//   through a prefix, so that the home is searched.
// Each round runs every command once (a short one a batch of times), in a shuffled order, so
// that a noisy stretch of a shared machine weighs on all of them. Prints each command's median
// and quartiles in milliseconds, and for each case the ratio of the medians and the quartiles
// of the ratios of single rounds. The files lie on tmpfs where there is one, in the page cache.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/homes.h"
#include "savegen/savegame_generator.h"

namespace {

namespace fs = std::filesystem;

/// One program run as a case or a floor, batch times a round.
struct Command {
  std::vector<std::string> argv;
  /// HOME, and WINEPREFIX unless empty.
  std::string home, prefix;
  int batch = 1;
  std::vector<double> milliseconds{};  // a round's average run
};

/// A case and the floor it is measured against, by their commands' names.
struct Row {
  std::string what, command, floor;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteSavegames(const fs::path& folder, int count, size_t size) {
  for (int i = 0; i < count; ++i)
    WriteFile(folder / ("game" + std::to_string(i) + ".gam"),
              GenerateSavegame(static_cast<uint64_t>(i), size).bytes);
}

// The milliseconds of one run of command, or a negative number when it failed.
double RunOnce(const Command& command) {
  std::vector<char*> argv;
  for (const std::string& word : command.argv) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> settings = {"HOME=" + command.home, "PATH=/usr/bin:/bin",
                                       "LANG=C.UTF-8"};
  if (!command.prefix.empty()) settings.push_back("WINEPREFIX=" + command.prefix);
  std::vector<char*> environment;
  for (std::string& setting : settings) environment.push_back(setting.data());
  environment.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t child;
  int status = 0;
  bool ran =
      posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data()) == 0 &&
      waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&actions);
  return ran ? took.count() : -1;
}

// The value at fraction p of sorted values, interpolated between ranks.
double Quantile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  double rank = p * static_cast<double>(values.size() - 1);
  size_t below = static_cast<size_t>(rank);
  size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (rank - static_cast<double>(below)) * (values[above] - values[below]);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: floor_table [ROUNDS]\n");
    return 2;
  }
  fs::path shm = "/dev/shm";
  fs::path base = fs::is_directory(shm) ? shm : fs::temp_directory_path();
  std::string pattern = (base / "tarnoquell-floors-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("floor_table");
    return 1;
  }
  fs::path root = pattern;

  // The files. Every case but the homes' names its prefix, so that no search is timed there.
  std::string userReg = UserReg();
  fs::path clean = root / "clean", steam = root / "steam", prefix = root / "prefix";
  MakePrefix(clean / ".wine", userReg);
  MakeSteamHome(steam, 200);
  MakePrefix(prefix, userReg);
  fs::path big = root / "big/game01.gam", tiny = root / "tiny/game01.gam";
  WriteFile(big, GenerateSavegame(7, size_t{16} << 20).bytes);
  WriteFile(tiny, GenerateSavegame(1, 4096).bytes);
  fs::path folder500 = root / "500", folder10k = root / "10000";
  WriteSavegames(folder500, 500, size_t{1} << 20);
  WriteSavegames(folder10k, 10000, size_t{64} << 10);

  std::string scan = TARNOQUELL_SCAN;
  std::map<std::string, Command> commands = {
      {"lines 16 MiB", {{scan, big}, clean, prefix}},
      {"islands 16 MiB", {{scan, "--islands", big}, clean, prefix}},
      {"lines 500", {{scan, folder500}, clean, prefix}},
      {"islands 500", {{scan, "--islands", folder500}, clean, prefix}},
      {"scan 10000", {{scan, "--jobs", "1", folder10k}, clean, prefix}},
      {"floor_read 10000", {{FLOOR_READ, folder10k}, clean, prefix}},
      {"floor_read --count", {{FLOOR_READ, "--count", folder10k}, clean, prefix}},
      {"scan tiny", {{scan, tiny}, clean, prefix, 20}},
      {"floor_nothing", {{FLOOR_NOTHING}, clean, prefix, 20}},
      {"tiny, 200 prefixes", {{scan, tiny}, steam, "", 20}},
      {"tiny, clean home", {{scan, tiny}, clean, "", 20}},
      {"folder, 200 prefixes", {{scan, tiny.parent_path()}, steam, "", 20}},
      {"folder, clean home", {{scan, tiny.parent_path()}, clean, "", 20}},
  };
  std::vector<Row> rows = {
      {"--islands, one savegame of 16 MiB", "islands 16 MiB", "lines 16 MiB"},
      {"--islands, 500 savegames of 1 MiB", "islands 500", "lines 500"},
      {"10,000 savegames of 64 KiB, --jobs 1", "scan 10000", "floor_read 10000"},
      {"the same, against reading and counting", "scan 10000", "floor_read --count"},
      {"start on a tiny savegame", "scan tiny", "floor_nothing"},
      {"a home of 200 Steam prefixes", "tiny, 200 prefixes", "tiny, clean home"},
      {"the same, its folder: a search", "folder, 200 prefixes", "folder, clean home"},
  };

  std::vector<Command*> order;
  for (auto& [name, command] : commands) order.push_back(&command);
  std::mt19937 random(std::random_device{}());
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms the caches and is dropped
    std::shuffle(order.begin(), order.end(), random);
    for (Command* command : order) {
      double total = 0;
      for (int i = 0; i < command->batch; ++i) {
        double took = RunOnce(*command);
        if (took < 0) {
          std::fprintf(stderr, "floor_table: %s failed\n", command->argv[0].c_str());
          fs::remove_all(root);
          return 1;
        }
        total += took;
      }
      if (round > 0) command->milliseconds.push_back(total / command->batch);
    }
  }
  fs::remove_all(root);

  std::printf("== whole programs beside their floors, %d interleaved rounds; ms: median (q1-q3)\n",
              rounds);
  auto shown = [](const Command& command) {
    const std::vector<double>& ms = command.milliseconds;
    char text[64];
    std::snprintf(text, sizeof text, "%8.2f (%.2f-%.2f)", Quantile(ms, 0.5), Quantile(ms, 0.25),
                  Quantile(ms, 0.75));
    return std::string(text);
  };
  for (const Row& row : rows) {
    const Command& of = commands.at(row.command);
    const Command& floor = commands.at(row.floor);
    std::vector<double> ratios;
    for (size_t i = 0; i < of.milliseconds.size(); ++i)
      ratios.push_back(of.milliseconds[i] / floor.milliseconds[i]);
    std::printf("%-38s %-20s %s  floor %-18s %s  ratio %.2f (rounds %.2f-%.2f)\n", row.what.c_str(),
                row.command.c_str(), shown(of).c_str(), row.floor.c_str(), shown(floor).c_str(),
                Quantile(of.milliseconds, 0.5) / Quantile(floor.milliseconds, 0.5),
                Quantile(ratios, 0.25), Quantile(ratios, 0.75));
  }
  return 0;
}
