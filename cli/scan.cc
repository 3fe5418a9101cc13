#include "cli/scan.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string_view>
#include <system_error>
#include <thread>

#include "analysis/analyse_savegame.h"
#include "core/windows_1252.h"
#include "core/windows_path.h"
#include "location/folders.h"
#include "location/install_dir.h"
#include "location/savegame_list.h"
#include "naming/display_name.h"
#include "platform/platform.h"

const char kScanUsage[] =
    "usage: tarnoquell-scan [--json] [--islands] [--names FILE] [--jobs N] [--verbose]\n"
    "                       [PATH...]\n"
    "       tarnoquell-scan --prefixes | --help | --version\n"
    "Reports the ore mines of each savegame: a PATH that is a folder is listed as the window\n"
    "lists it, a file is analysed whatever its name, and no PATH means the game's savegame\n"
    "folder. A PATH that begins with a drive letter and a colon or with a backslash is a\n"
    "Windows path, found in the Wine prefix as the window finds it; any other PATH is a Linux\n"
    "path, and a file there is opened exactly as named (write ./C:x for a Linux file C:x).\n"
    "--names takes the savegames' names from FILE instead of the name table beside their\n"
    "folder. Each savegame gives a line of file name, display name and report, separated by\n"
    "tabs, with tab, line break, carriage return and backslash in them written \\t, \\n, \\r\n"
    "and \\\\; --json prints a JSON array instead.\n"
    "--islands follows each savegame's line with one line per island, in file order: a tab,\n"
    "then where its tag INSEL5 begins (bytes from the file's start), its number, width,\n"
    "height, x and y, its ore mines with id 2401, with id 2403 and both together, separated by\n"
    "tabs, - for a field the file cuts off; with --json each savegame gains \"islands\".\n"
    "--jobs reads and analyses the savegames on N threads (default: one per core); the\n"
    "report is the same, in the same order.\n"
    "--verbose tells on standard error which Wine prefix gives the drives and the registry,\n"
    "and which savegame folder is read when no PATH is given.\n"
    "Without WINEPREFIX the game is looked for in the Wine prefixes of the home: ~/.wine,\n"
    "Steam's (Proton), Lutris', Bottles', Heroic's and PlayOnLinux's; of those whose\n"
    "registry holds the game's entry the one written last is used, else ~/.wine.\n"
    "--prefixes lists each prefix found, one per line: \"used\" or -, then game (its registry\n"
    "holds the game's folder), key (the game's key only) or none, who keeps it, the folder,\n"
    "and the game's folder as the registry names it; separated and written as above.\n"
    "Exit status: 0 when every savegame was read, 1 when one was not, none was found or the\n"
    "output could not be written, 2 for a usage error or a --names FILE that cannot be read.\n";

static const char kProgram[] = "tarnoquell-scan: ";

// More threads than this only wait on one another and on the disk.
static constexpr unsigned kMaxJobs = 256;

// A count of threads is digits alone: no sign, no space, nothing after them.
static std::optional<unsigned> JobCount(const std::string& text) {
  unsigned jobs = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
  if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > kMaxJobs)
    return std::nullopt;
  return jobs;
}

std::optional<ScanOptions> ParseScanOptions(const std::vector<std::string>& args,
                                            std::string& error) {
  ScanOptions options;
  bool onlyPaths = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyPaths || arg.empty() || arg[0] != '-' || arg == "-") {
      options.paths.push_back(arg);
    } else if (arg == "--") {
      onlyPaths = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--islands") {
      options.islands = true;
    } else if (arg == "--verbose" || arg == "-v") {
      options.verbose = true;
    } else if (arg == "--prefixes") {
      options.prefixes = true;
    } else if (arg == "--jobs") {
      bool given = i + 1 < args.size();
      std::optional<unsigned> jobs = given ? JobCount(args[++i]) : std::nullopt;
      if (!jobs) {
        error = "--jobs needs a number of threads from 1 to " + std::to_string(kMaxJobs);
        if (given) error += ", not '" + args[i] + "'";
        return std::nullopt;
      }
      options.jobs = jobs;
    } else if (arg == "--names" && i + 1 < args.size()) {
      options.namesFile = args[++i];
    } else {
      error = arg == "--names" ? "--names needs a FILE" : "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

std::optional<ScanOptions> CommandLineOptions(int argc, char** argv, std::ostream& err) {
  std::string error;
  std::optional<ScanOptions> options =
      ParseScanOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) err << kProgram << error << '\n' << kScanUsage;
  return options;
}

int OutputFailed(int status, bool alreadyTold, int reason, std::ostream& err) {
  if (!alreadyTold) {
    err << kProgram << "cannot write to standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
  }
  return std::max(status, 1);
}

bool IsWindowsPath(const std::string& path) {
  return (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') || path.starts_with('\\');
}

namespace {

/// One savegame's line of the report.
struct Entry {
  /// The host path as given or as the prefix maps the Windows path: any bytes.
  std::string path;
  Text file;
  Text name;
  /// Whether path names the savegame on the host; one that no host path names opens nothing.
  bool onHost;
  /// The report, with its islands when asked for; filled by Analyse.
  SavegameReport result;
};

/// The savegames of one run and how they are told.
class Scan {
 public:
  Scan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, std::ostream& err)
      : options_(options), platform_(platform), dialogs_(dialogs), err_(err) {}

  bool ReadNamesFile();
  bool AddPath(const std::string& path);
  bool AddDefaultFolder();
  /// Reads and analyses the savegames of every entry added, on as many threads as threads.
  void Analyse(unsigned threads);
  void Print(std::ostream& out) const;
  bool AllRead() const;

 private:
  bool AddWindowsPath(const std::string& given);
  bool AddHostPath(const std::string& hostPath);
  bool AddFolder(const Text& folder, const std::string& shown);
  void AddHostFile(const std::string& hostPath);
  std::optional<Text> ReadTable(bool onHost, const std::string& path);
  Text DisplayName(bool onHost, const std::string& tablePath, const Text& file);
  void Fail(const std::string& path, const std::string& reason);
  /// Adds the entry of savegame file, shown as path and named name; it is read from path when
  /// onHost.
  void Queue(std::string path, Text file, Text name, bool onHost);

  const ScanOptions& options_;
  Platform& platform_;
  Dialogs& dialogs_;
  std::ostream& err_;
  std::vector<Entry> entries_;
  std::optional<Text> namesTable_;
  /// Name tables already read, by host path and by Windows path: a folder's many savegames
  /// share one table.
  std::map<std::string, std::optional<Text>> hostTables_, windowsTables_;
};

}  // namespace

// Unicode's recommended practice: each maximal start of a sequence that fails becomes one
// U+FFFD, so that no valid character next to a bad byte is lost.
static std::string ValidUtf8(std::string_view bytes) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string valid;
  valid.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    size_t n = 1;
    for (; n < length && i + n < bytes.size(); ++n) {
      auto next = static_cast<unsigned char>(bytes[i + n]);
      unsigned char low = 0x80, high = 0xBF;
      if (n == 1 && lead == 0xE0) low = 0xA0;   // overlong
      if (n == 1 && lead == 0xED) high = 0x9F;  // surrogate
      if (n == 1 && lead == 0xF0) low = 0x90;   // overlong
      if (n == 1 && lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
      if (next < low || next > high) break;
    }
    if (n == length)
      valid.append(bytes.substr(i, n));
    else
      valid += kReplacement;
    i += n;
  }
  return valid;
}

// A name in a message stays on its one line and readable, whatever bytes it holds.
static std::string Shown(std::string_view bytes) {
  std::string shown;
  for (char c : ValidUtf8(bytes)) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      shown += "\\n";
    } else if (c == '\r') {
      shown += "\\r";
    } else if (c == '\t') {
      shown += "\\t";
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

void Scan::Fail(const std::string& path, const std::string& reason) {
  err_ << kProgram << Shown(path) << ": " << reason << '\n';
}

std::optional<Text> Scan::ReadTable(bool onHost, const std::string& path) {
  std::unique_ptr<InputFile> file =
      onHost ? platform_.OpenHostFile(path) : platform_.OpenFile(path);
  if (!file) return std::nullopt;
  return ReadNameTableText(std::move(file));
}

Text Scan::DisplayName(bool onHost, const std::string& tablePath, const Text& file) {
  if (namesTable_) return DisplayNameInTable(*namesTable_, file);
  auto& tables = onHost ? hostTables_ : windowsTables_;
  auto [table, added] = tables.try_emplace(tablePath);
  if (added) table->second = ReadTable(onHost, tablePath);
  return table->second ? DisplayNameInTable(*table->second, file) : file;
}

bool Scan::ReadNamesFile() {
  if (!options_.namesFile) return true;
  const std::string& given = *options_.namesFile;
  bool onHost = !IsWindowsPath(given);
  namesTable_ = ReadTable(onHost, onHost ? given : platform_.TextFromHost(given));
  if (!namesTable_) Fail(given, "the name table given with --names cannot be opened");
  return namesTable_.has_value();
}

// An empty listing, without even "." and "..", is a folder the system would not list.
bool Scan::AddFolder(const Text& folder, const std::string& shown) {
  SavegameListing listing = ListSavegames(platform_, folder);
  if (listing.names.Lines().empty()) {
    bool listed = !platform_.ListFolder(listing.folderPrefix + "*.*").empty();
    Fail(shown,
         listed ? "no savegames (.gam files) in this folder" : "the folder cannot be listed");
    return false;
  }
  // The folder's path is resolved once for all its savegames, and its name table read once.
  const std::vector<Text>& files = listing.names.Lines();
  std::vector<std::optional<std::string>> hostPaths =
      platform_.PathsOnHost(listing.folderPrefix, files);
  std::string tablePath = listing.nameTableDir + "\\Game.dat";
  entries_.reserve(entries_.size() + files.size());
  // A name that no host path holds is one the platform would not open either.
  for (size_t i = 0; i < files.size(); ++i) {
    const Text& file = files[i];
    std::optional<std::string>& host = hostPaths[i];
    std::string path = host ? std::move(*host) : AnsiToUtf8(listing.folderPrefix + file);
    Queue(std::move(path), file, DisplayName(false, tablePath, file), host.has_value());
  }
  return true;
}

// Resolved as the window resolves what the user types: against its current folder, letter case
// ignored, '/' a separator as on Windows. The full path puts the name table beside the folder
// that holds the savegame, also for "C:x" or "..".
bool Scan::AddWindowsPath(const std::string& given) {
  Text path = FullWindowsPath(platform_.TextFromHost(given), platform_.CurrentDir());
  std::optional<std::string> host = path.empty() ? std::nullopt : platform_.PathOnHost(path);
  if (!host) {
    Fail(given, "lies on no drive of the Wine prefix");
    return false;
  }
  if (platform_.DirectoryExists(path)) return AddFolder(path, given);
  Text prefix = path.substr(0, path.rfind('\\') + 1);
  Text file = path.substr(prefix.size());
  Queue(*host, file, DisplayName(false, ParentFolder(prefix) + "\\Game.dat", file), true);
  return true;
}

// The table beside a savegame given by host path lies in the parent of the folder the path
// names, read from the names alone: a link to a savegame elsewhere keeps the table of where the
// link lies.
static std::string HostTablePath(const std::string& hostPath) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(hostPath).parent_path().lexically_normal();
  if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
  if (folder.empty()) folder = ".";
  fs::path parent = folder;
  if (folder == "." || folder.filename() == "..")
    parent = (folder / "..").lexically_normal();
  else if (folder.has_relative_path())
    parent = folder.parent_path();
  return parent.empty() ? "Game.dat" : (parent / "Game.dat").string();
}

void Scan::AddHostFile(const std::string& hostPath) {
  std::string name = hostPath;
  while (name.size() > 1 && name.back() == '/') name.pop_back();
  name = name.substr(name.find_last_of('/') + 1);
  Text file = platform_.TextFromHost(name);
  Queue(hostPath, file, DisplayName(true, HostTablePath(hostPath), file), true);
}

void Scan::Queue(std::string path, Text file, Text name, bool onHost) {
  entries_.push_back(Entry{std::move(path), std::move(file), std::move(name), onHost, {}});
}

// The workers share nothing but the index of the next savegame: each reads into a buffer of its
// own and writes only its savegame's entry's report, so the output keeps the listing's order
// whatever finishes first. Of the platform they call only OpenHostFile, the one call that may run
// on many threads at once; the main thread listed, resolved and named everything before they start
// and works beside them, calling nothing else of the platform until they have ended.
void Scan::Analyse(unsigned threads) {
  std::atomic<size_t> next = 0;
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    try {
      FileBuffer buffer;
      for (size_t i; (i = next.fetch_add(1)) < entries_.size();) {
        Entry& entry = entries_[i];
        std::unique_ptr<InputFile> file =
            entry.onHost ? platform_.OpenHostFile(entry.path) : nullptr;
        entry.result = AnalyseSavegameFile(std::move(file), entry.file, buffer, options_.islands);
      }
    } catch (...) {
      std::lock_guard lock(failureLock);
      if (!failure) failure = std::current_exception();
      next = entries_.size();
    }
  };
  threads = static_cast<unsigned>(std::min<size_t>(threads, entries_.size()));
  // Room first: a vector growing under running threads could fail and leave them unjoined.
  std::vector<std::thread> helpers;
  helpers.reserve(threads);
  // A thread the system will not give leaves its share to those it gave.
  try {
    while (helpers.size() + 1 < threads) helpers.emplace_back(work);
  } catch (const std::system_error&) {
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

// A folder is listed through its Windows path as the window lists it; anything else is opened
// as named, since two host names can share one Windows name, and the Windows name of a file
// can be a folder's. A link has a name of its own.
bool Scan::AddHostPath(const std::string& hostPath) {
  std::error_code error;
  if (!std::filesystem::is_directory(hostPath, error)) {
    AddHostFile(hostPath);
    return true;
  }
  std::optional<Text> windows = platform_.PathFromHost(hostPath);
  if (!windows) {
    Fail(hostPath, "lies on no drive of the Wine prefix");
    return false;
  }
  return AddFolder(*windows, hostPath);
}

bool Scan::AddPath(const std::string& path) {
  return IsWindowsPath(path) ? AddWindowsPath(path) : AddHostPath(path);
}

// As at the window's start, but nobody is there to answer a dialog.
bool Scan::AddDefaultFolder() {
  Text folder = FindSavegameDir(platform_, dialogs_);
  if (folder.empty()) {
    err_ << "Cannot find your 1602 installation directory\n";
    return false;
  }
  if (options_.verbose) err_ << kProgram << "savegame folder: " << AnsiToUtf8(folder) << '\n';
  return AddFolder(folder, AnsiToUtf8(folder));
}

bool Scan::AllRead() const {
  if (entries_.empty()) return false;
  for (const Entry& entry : entries_)
    if (!entry.result.oreMines) return false;
  return true;
}

static std::string JsonString(std::string_view bytes) {
  std::string quoted = "\"";
  for (char c : ValidUtf8(bytes)) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// A field holds no tab or line break that would split the line, and a backslash stays
// readable as itself.
static std::string EscapedField(std::string_view utf8) {
  std::string field;
  for (char c : utf8) {
    switch (c) {
      case '\t':
        field += "\\t";
        break;
      case '\n':
        field += "\\n";
        break;
      case '\r':
        field += "\\r";
        break;
      case '\\':
        field += "\\\\";
        break;
      default:
        field += c;
    }
  }
  return field;
}

static std::string TabField(const Text& ansi) { return EscapedField(AnsiToUtf8(ansi)); }

// A field of an island that the file cuts off is written as missing.
template <class Field>
static std::string FieldOr(const std::optional<Field>& field, const char* missing) {
  return field ? std::to_string(*field) : missing;
}

// One indented line per island, its fields in the order the usage gives.
static void PrintIslandLines(std::ostream& out, const std::vector<IslandReport>& islands) {
  for (const IslandReport& island : islands)
    out << '\t' << island.offset << '\t' << FieldOr(island.number, "-") << '\t'
        << FieldOr(island.width, "-") << '\t' << FieldOr(island.height, "-") << '\t'
        << FieldOr(island.x, "-") << '\t' << FieldOr(island.y, "-") << '\t' << island.mines2401
        << '\t' << island.mines2403 << '\t' << island.OreMines() << '\n';
}

// One object per island on a line of its own; null for a file that was not read.
static void PrintIslandsJson(std::ostream& out,
                             const std::optional<std::vector<IslandReport>>& islands) {
  if (!islands) {
    out << "null";
    return;
  }
  out << "[";
  for (size_t i = 0; i < islands->size(); ++i) {
    const IslandReport& island = (*islands)[i];
    out << (i ? ",\n  " : "\n  ") << "{\"offset\": " << island.offset
        << ", \"number\": " << FieldOr(island.number, "null")
        << ", \"width\": " << FieldOr(island.width, "null")
        << ", \"height\": " << FieldOr(island.height, "null")
        << ", \"x\": " << FieldOr(island.x, "null") << ", \"y\": " << FieldOr(island.y, "null")
        << ", \"mines2401\": " << island.mines2401 << ", \"mines2403\": " << island.mines2403
        << ", \"oreMines\": " << island.OreMines() << "}";
  }
  out << (islands->empty() ? "]" : "\n ]");
}

void Scan::Print(std::ostream& out) const {
  if (!options_.json) {
    for (const Entry& e : entries_) {
      out << TabField(e.file) << '\t' << TabField(e.name) << '\t' << TabField(e.result.line)
          << '\n';
      if (e.result.islands) PrintIslandLines(out, *e.result.islands);
    }
    return;
  }
  out << "[";
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    out << (i ? ",\n " : "\n ") << "{\"path\": " << JsonString(e.path)
        << ", \"file\": " << JsonString(AnsiToUtf8(e.file))
        << ", \"name\": " << JsonString(AnsiToUtf8(e.name))
        << ", \"report\": " << JsonString(AnsiToUtf8(e.result.line))
        << ", \"oreMines\": " << (e.result.oreMines ? std::to_string(*e.result.oreMines) : "null");
    if (options_.islands) {
      out << ", \"islands\": ";
      PrintIslandsJson(out, e.result.islands);
    }
    out << "}";
  }
  out << (entries_.empty() ? "]\n" : "\n]\n");
}

// A report that did not reach its reader is a failure, whatever the savegames gave.
static int Delivered(std::ostream& out, std::ostream& err, int status) {
  out.flush();
  return out ? status : OutputFailed(status, false, 0, err);
}

static const char* PresenceWord(EntryPresence presence) {
  switch (presence) {
    case EntryPresence::kValue:
      return "game";
    case EntryPresence::kKeyOnly:
      return "key";
    case EntryPresence::kNoKey:
      break;
  }
  return "none";
}

int PrintPrefixes(const std::vector<PrefixLine>& prefixes, std::ostream& out, std::ostream& err) {
  for (const PrefixLine& prefix : prefixes) {
    out << (prefix.used ? "used" : "-") << '\t' << PresenceWord(prefix.presence) << '\t'
        << EscapedField(ValidUtf8(prefix.keeper)) << '\t' << EscapedField(ValidUtf8(prefix.folder));
    if (prefix.gameFolder) out << '\t' << TabField(*prefix.gameFolder);
    out << '\n';
  }
  return Delivered(out, err, 0);
}

int RunScan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, std::ostream& out,
            std::ostream& err) {
  if (options.help) {
    out << kScanUsage;
    return Delivered(out, err, 0);
  }
  if (options.version) {
    out << "tarnoquell-scan " TARNOQUELL_VERSION "\n";
    return Delivered(out, err, 0);
  }
  if (SystemSource source = platform.Source(); options.verbose && !source.what.empty())
    err << kProgram << Shown(source.what) << ": " << Shown(source.where) << '\n';
  Scan scan(options, platform, dialogs, err);
  bool found = true;
  try {
    if (!scan.ReadNamesFile()) return kUsageError;
    if (options.paths.empty()) found = scan.AddDefaultFolder();
    for (const std::string& path : options.paths) found = scan.AddPath(path) && found;
    scan.Analyse(options.jobs.value_or(std::max(1u, std::thread::hardware_concurrency())));
  } catch (const EPlatformError& error) {
    err << AnsiToUtf8(error.message) << '\n';
    return 1;
  }
  scan.Print(out);
  return Delivered(out, err, found && scan.AllRead() ? 0 : 1);
}
