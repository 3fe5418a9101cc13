#include "cli/scan.h"

#include <ostream>

#include "analysis/analyse_savegame.h"
#include "location/folders.h"
#include "location/install_dir.h"
#include "location/savegame_list.h"
#include "naming/display_name.h"
#include "platform/linux/code_page.h"
#include "platform/platform.h"

const char kScanUsage[] =
    "usage: tarnoquell-scan [--json] [--names FILE] [PATH...]\n"
    "Reports the ore mines of each savegame: a PATH that is a folder is listed as the window\n"
    "lists it, a file is analysed whatever its name, and no PATH means the game's savegame\n"
    "folder. --names takes the savegames' names from FILE instead of the name table beside\n"
    "their folder; --json prints a JSON array.\n";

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
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--names" && i + 1 < args.size()) {
      options.namesFile = args[++i];
    } else {
      error = arg == "--names" ? "--names needs a FILE" : "unknown option " + arg;
      return std::nullopt;
    }
  }
  return options;
}

namespace {

/// One savegame's line of the report.
struct Entry {
  std::string path;
  Text file;
  Text name;
  Text report;
  std::optional<int64_t> oreMines;
};

/// The savegames of one run and how they are told.
class Scan {
 public:
  Scan(const ScanOptions& options, Platform& platform, std::ostream& err)
      : options_(options), platform_(platform), err_(err) {}

  bool AddPath(const std::string& hostPath);
  bool AddDefaultFolder();
  void Print(std::ostream& out) const;
  bool AllRead() const;

 private:
  void AddFolder(const Text& folder);
  void Add(const Text& folderPrefix, const Text& nameTableDir, const Text& file);
  Text DisplayName(const Text& nameTableDir, const Text& file) const;

  const ScanOptions& options_;
  Platform& platform_;
  std::ostream& err_;
  std::vector<Entry> entries_;
};

}  // namespace

Text Scan::DisplayName(const Text& nameTableDir, const Text& file) const {
  if (!options_.namesFile) return SavegameDisplayName(platform_, nameTableDir, file);
  std::optional<Text> table = platform_.PathFromHost(*options_.namesFile);
  return table ? SavegameDisplayNameFrom(platform_, *table, file) : file;
}

void Scan::Add(const Text& folderPrefix, const Text& nameTableDir, const Text& file) {
  SavegameReport report = AnalyseSavegame(platform_, folderPrefix, file);
  std::string host = platform_.PathOnHost(folderPrefix + file).value_or(file);
  entries_.push_back(
      Entry{host, file, DisplayName(nameTableDir, file), std::move(report.line), report.oreMines});
}

void Scan::AddFolder(const Text& folder) {
  SavegameListing listing = ListSavegames(platform_, folder);
  for (const Text& file : listing.names.Lines())
    Add(listing.folderPrefix, listing.nameTableDir, file);
}

bool Scan::AddPath(const std::string& hostPath) {
  std::optional<Text> path = platform_.PathFromHost(hostPath);
  if (!path) {
    err_ << "tarnoquell-scan: " << hostPath << " lies on no drive of the Wine prefix\n";
    return false;
  }
  if (platform_.DirectoryExists(*path)) {
    AddFolder(*path);
    return true;
  }
  size_t slash = path->rfind('\\');
  Add(path->substr(0, slash + 1), ParentFolder(path->substr(0, slash)), path->substr(slash + 1));
  return true;
}

// As at the window's start, but nobody is there to answer a dialog.
bool Scan::AddDefaultFolder() {
  Text folder = FindSavegameDir(platform_);
  if (folder.empty()) {
    err_ << "Cannot find your 1602 installation directory\n";
    return false;
  }
  AddFolder(folder);
  return true;
}

bool Scan::AllRead() const {
  if (entries_.empty()) return false;
  for (const Entry& entry : entries_)
    if (!entry.oreMines) return false;
  return true;
}

static std::string JsonString(const std::string& utf8) {
  std::string quoted = "\"";
  for (char c : utf8) {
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

void Scan::Print(std::ostream& out) const {
  if (!options_.json) {
    for (const Entry& e : entries_)
      out << AnsiToUtf8(e.file) << '\t' << AnsiToUtf8(e.name) << '\t' << AnsiToUtf8(e.report)
          << '\n';
    return;
  }
  out << "[";
  for (size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    out << (i ? ",\n " : "\n ") << "{\"path\": " << JsonString(e.path)
        << ", \"file\": " << JsonString(AnsiToUtf8(e.file))
        << ", \"name\": " << JsonString(AnsiToUtf8(e.name))
        << ", \"report\": " << JsonString(AnsiToUtf8(e.report))
        << ", \"oreMines\": " << (e.oreMines ? std::to_string(*e.oreMines) : "null") << "}";
  }
  out << (entries_.empty() ? "]\n" : "\n]\n");
}

int RunScan(const ScanOptions& options, Platform& platform, std::ostream& out, std::ostream& err) {
  Scan scan(options, platform, err);
  bool found = true;
  try {
    if (options.paths.empty()) found = scan.AddDefaultFolder();
    for (const std::string& path : options.paths) found = scan.AddPath(path) && found;
  } catch (const EPlatformError& error) {
    err << AnsiToUtf8(error.message) << '\n';
    return 1;
  }
  scan.Print(out);
  return found && scan.AllRead() ? 0 : 1;
}
