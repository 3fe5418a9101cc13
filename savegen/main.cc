// tarnoquell-savegen: writes synthetic savegames for tests, benchmarks, fuzz seeds and the demo.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage = R"(Usage: tarnoquell-savegen [--seed N] [--size BYTES] FILE
       tarnoquell-savegen --crafted SHAPE [--size BYTES] FILE
       tarnoquell-savegen --demo [--games N] [--names FILE] [--seed N] [--size BYTES] FOLDER

Writes synthetic savegames: chunked files of islands with their building records.
Prints one line per savegame written: its path, a tab, and the ore-mine count that an
analysis must report for it ("-" for a crafted file).

  FILE             write one savegame to FILE
  --demo           write a savegame folder: FOLDER/game00.gam, game01.gam, ... and
                   FOLDER/lastgame.gam, and a name table Game.dat naming the numbered ones
                   in FOLDER's parent folder, where the game keeps it
  --games N        numbered savegames for --demo, 0 to 100 (default 3)
  --names FILE     write the name table to FILE instead
  --seed N         seed of the first savegame; each further one takes the next (default 1)
  --size BYTES     size of each savegame, with an optional K or M suffix (default 256K)
  --crafted SHAPE  write a hostile file instead, whose island walks overlap:
                   tags8 ("INSEL5xx" repeated), tags6 ("INSEL5" repeated),
                   mines (tags over ore-mine records), inselhaus (chained INSELHAUS chunks)
  --help           show this text and exit

Exit status: 0 on success, 1 when a file cannot be written, 2 for a usage error.
)";

// The settings of one run. games and names stay optional so that Parse can tell an option that was
// not given from one that was, and refuse it without --demo. The default of 3 games is therefore
// applied in WriteDemo and not here.
struct Options {
  uint64_t seed = 1;
  uint64_t size = 256 * 1024;
  std::optional<int> games;
  bool demo = false;
  std::optional<std::string> names;
  std::optional<CraftedShape> crafted;
  std::string target;
};

// Reads a whole decimal number with an optional K or M: "256K" stops at the K and gives 256 * 1024
// = 262144. A sign, a leading space or a value beyond 64 bits gives no number.
std::optional<uint64_t> Number(std::string_view text) {
  uint64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  std::string_view suffix(end, text.data() + text.size() - end);
  // Any other suffix, such as "k" or "KB", gives unit 0. The next line tests for that first, which
  // also keeps its division from dividing by zero.
  uint64_t unit = suffix.empty() ? 1 : suffix == "K" ? 1024 : suffix == "M" ? 1024 * 1024 : 0;
  if (unit == 0 || value > UINT64_MAX / unit) return std::nullopt;
  return value * unit;
}

// Returns false so that a parser can report a problem and fail in one statement; main turns that
// into exit status 2.
bool Usage(const std::string& problem) {
  std::fprintf(stderr, "tarnoquell-savegen: %s\nTry 'tarnoquell-savegen --help'.\n",
               problem.c_str());
  return false;
}

// Sets the option at argv[i], moving i onto its value when it takes one.
bool ParseOption(int argc, char** argv, int& i, Options& options) {
  std::string_view option = argv[i];
  if (option == "--demo") {
    options.demo = true;
    return true;
  }
  // Every option except --demo takes a value, so this comes after it. An unknown option at the end
  // of the line gets this message too.
  if (i + 1 >= argc) return Usage(std::string(option) + " needs a value");
  std::string_view value = argv[++i];
  // Tried on every value, even a file name or a shape, where the empty result is not used. A
  // numeric option with a bad value matches no branch below and falls through to the error.
  std::optional<uint64_t> number = Number(value);
  if (option == "--names") {
    options.names = std::string(value);
  } else if (option == "--crafted" && CraftedShapeNamed(value)) {
    options.crafted = CraftedShapeNamed(value);
  } else if (option == "--seed" && number) {
    options.seed = *number;
  } else if (option == "--size" && number) {
    options.size = *number;
  } else if (option == "--games" && number && *number <= 100) {
    options.games = static_cast<int>(*number);
  } else {
    return Usage("bad option or value: " + std::string(option) + " " + std::string(value));
  }
  return true;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) {
      if (!ParseOption(argc, argv, i, options)) return false;
    } else if (options.target.empty()) {
      options.target = argument;
    } else {
      return Usage("one FILE or FOLDER only");
    }
  }
  if (options.target.empty()) return Usage("no FILE or FOLDER given");
  // Conflicts are checked after the loop because options may come in any order.
  if (options.demo && options.crafted) return Usage("--crafted writes one FILE, not a --demo");
  if (!options.demo && (options.names || options.games))
    return Usage("--games and --names belong to --demo");
  return true;
}

bool Write(const fs::path& path, const std::string& bytes) {
  // A folder that cannot be created needs no message of its own, since opening the file then fails
  // and is reported below.
  std::error_code ignored;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ignored);
  // Binary mode keeps Windows from writing each 0x0A byte as CR LF, which would shift everything
  // after it.
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so an error that shows only then, such as a full disk, is still
  // caught by the test of the stream.
  out.close();
  if (!out) std::fprintf(stderr, "tarnoquell-savegen: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

bool WriteSavegame(const fs::path& path, uint64_t seed, uint64_t size) {
  GeneratedSavegame game = GenerateSavegame(seed, size);
  // The path and count are printed only after a successful write, so standard output lists no
  // savegame that failed.
  if (!Write(path, game.bytes)) return false;
  std::printf("%s\t%lld\n", path.string().c_str(), static_cast<long long>(game.oreMines));
  return true;
}

// Finds Game.dat's place beside the folder, not in it. The path is made absolute so that a folder
// given as "." has a parent too.
fs::path DefaultNameTable(const fs::path& folder) {
  fs::path absolute = fs::absolute(folder).lexically_normal();
  // A trailing separator leaves an empty last part. Without this step "/a/demo/" would give
  // "/a/demo/Game.dat" instead of "/a/Game.dat".
  if (absolute.filename().empty()) absolute = absolute.parent_path();
  return absolute.parent_path() / "Game.dat";
}

bool WriteDemo(const Options& options) {
  fs::path folder = options.target;
  std::vector<NameTableEntry> entries;
  // With the defaults, numbers 0 to 2 take seeds 1 to 3 and lastgame.gam takes seed 4. With
  // --games 0 only lastgame.gam is written, along with a table of no entries.
  int games = options.games.value_or(3);
  for (int number = 0; number < games; ++number) {
    if (!WriteSavegame(folder / NumberedSavegameName(number), options.seed + number, options.size))
      return false;
    entries.push_back({number, DisplayName(options.seed, number)});
  }
  // The first failure ends the run, so the name table is written only when every savegame is in
  // place. Files already written stay.
  if (!WriteSavegame(folder / "lastgame.gam", options.seed + games, options.size)) return false;
  return Write(options.names ? fs::path(*options.names) : DefaultNameTable(folder),
               NameTable(entries));
}

}  // namespace

int main(int argc, char** argv) {
  // Looked for before anything is parsed, so that --help works even beside arguments that would be
  // usage errors.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--help") return std::fputs(kUsage, stdout), 0;
  Options options;
  if (!Parse(argc, argv, options)) return 2;
  if (options.demo) return WriteDemo(options) ? 0 : 1;
  if (options.crafted) {
    if (!Write(options.target, CraftedSavegame(*options.crafted, options.size))) return 1;
    // A crafted file comes with no expected count, so a dash takes its column.
    std::printf("%s\t-\n", options.target.c_str());
    return 0;
  }
  return WriteSavegame(options.target, options.seed, options.size) ? 0 : 1;
}
