/*
 * Turns the command line into ScanOptions and holds the usage text. CommandLineOptions drops the
 * program's name, hands the rest to ParseScanOptions and writes a failure on err; the parse is one
 * pass from left to right that stops at the first error. It only records what was asked: --help
 * does not end it, so an unknown option after --help is still an error. kPlatformUsage supplies
 * the platform's parts of the usage and decides whether --prefixes is known.
 */
#include "cli/options.h"

#include <charconv>
#include <system_error>

#include "cli/usage.h"

// The usage is the platform's synopsis, paths and environment around what every platform's
// program shares: one text for the reports, so that both programs describe them alike.
static const char kReportsUsage[] =
    "--names takes the savegames' names from FILE instead of the name table beside their\n"
    "folder. Each savegame gives a line of file name, display name and report, separated by\n"
    "tabs, with tab, line break, carriage return and backslash in them written \\t, \\n, \\r\n"
    "and \\\\, and any other control character as \\x and its two hex digits; --json prints\n"
    "a JSON array instead, with each file's structure (whole, cut or none), its SHA-256\n"
    "digest and the other files of the same content; --csv prints a sheet of comma-separated\n"
    "values and --html one self-contained page with each savegame's map.\n"
    "--islands follows each savegame's line with one line per island, in file order: a tab,\n"
    "then where its tag INSEL5 begins (bytes from the file's start), its number, width,\n"
    "height, x and y, its ore mines with id 2401, with id 2403 and both together, separated by\n"
    "tabs, - for a field the file cuts off; with --json each savegame gains \"islands\", each\n"
    "with the tiles of its ore mines, and with --csv each island is a row.\n"
    "--jobs reads and analyses the savegames on N threads (default: one per core); the\n"
    "report is the same, in the same order.\n";

static const char kExitUsage[] =
    "Exit status: 0 when every savegame was read, 1 when one was not, none was found or the\n"
    "output could not be written, 2 for a usage error or a --names FILE that cannot be read.\n";

const std::string& ScanUsage() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The first piece is made a std::string so that + appends text.
  static const std::string usage = std::string(kPlatformUsage.synopsis) + kPlatformUsage.paths +
                                   kReportsUsage + kPlatformUsage.environment + kExitUsage;
  return usage;
}

// More threads than this only wait on one another and on the disk.
static constexpr unsigned kMaxJobs = 256;

// A count of threads is digits alone: no sign, no space, nothing after them.
static std::optional<unsigned> JobCount(const std::string& text) {
  unsigned jobs = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  // from_chars stops at the first character that is no digit and still reports success, so "2x"
  // gives 2 with end before the x; comparing end refuses it. A sign, a space, an empty text or a
  // number too large for unsigned sets error.
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs)
    return std::nullopt;
  return jobs;
}

std::optional<ScanOptions> ParseScanOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  ScanOptions options;
  bool onlyPaths = false;
  // The output's form as first given; another one is a usage error naming both.
  std::string form;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // An empty argument and a lone "-" count as paths, as does everything after "--".
    if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-") {
      options.paths.push_back(arg);
    } else if (arg == "--") {
      onlyPaths = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--json" || arg == "--csv" || arg == "--html") {
      if (!form.empty() && form != arg) {
        error = form + " and " + arg + " cannot be given together";
        return std::nullopt;
      }
      form = arg;
      (arg == "--json" ? options.json : arg == "--csv" ? options.csv : options.html) = true;
    } else if (arg == "--islands") {
      options.islands = true;
    } else if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
    } else if (arg == "--prefixes" && kPlatformUsage.listsPrefixes) {
      // Where the platform lists no prefixes, --prefixes falls through to the unknown options.
      options.prefixes = true;
    } else if (arg == "--jobs") {
      bool given = i + 1 < args.size();
      // ++i steps over the value, so the loop does not take it for a path, and leaves args[i]
      // naming it for the error below. With --jobs last there is no value to quote.
      std::optional<unsigned> jobs = given ? JobCount(args[++i]) : std::nullopt;
      if (!jobs) {
        error = "--jobs needs a number of threads from 1 to " + std::to_string(kMaxJobs);
        if (given) error += ", not '" + args[i] + "'";
        return std::nullopt;
      }
      options.jobs = jobs;
    } else if (arg == "--names" && i + 1 < args.size()) {
      // The next argument is FILE even if it begins with a dash; a later --names replaces it.
      options.namesFile = args[++i];
    } else {
      error = arg == "--names" ? "--names needs a FILE" : "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::optional<ScanOptions> CommandLineOptions(int argc, char** argv, Output& err) {
  std::string error;
  // argv[0] is the program's name, so argc must be at least 1.
  std::optional<ScanOptions> options =
      ParseScanOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  // The whole usage would bury the one line that says what was wrong.
  if (!options)
    err << kProgram << error << "\nTry 'tarnoquell-scan --help' for more information.\n";
  return options;
}
