#include "cli/scan.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

#include "cli/analyse_all.h"
#include "cli/report_csv.h"
#include "cli/report_html.h"
#include "cli/report_json.h"
#include "cli/report_text.h"
#include "cli/scan_entry.h"
#include "cli/standard_output.h"
#include "core/file_name.h"
#include "core/utf8.h"
#include "core/windows_1252.h"
#include "core/windows_path.h"
#include "location/folders.h"
#include "location/install_dir.h"
#include "location/savegame_list.h"
#include "naming/display_name.h"

bool IsWindowsPath(const std::string& path) {
  return (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == ':') || path.starts_with('\\');
}

namespace {

/// The savegames of one run, gathered from the paths it was given.
class Scan {
 public:
  Scan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, Output& err)
      : options_(options), platform_(platform), dialogs_(dialogs), err_(err) {}

  bool ReadNamesFile();
  bool AddPath(const std::string& path);
  bool AddDefaultFolder();
  /// The savegames added so far, in the order they were added.
  std::vector<ScanEntry>& Entries() { return entries_; }
  /// What was scanned: the paths as given, or the game's savegame folder.
  const std::vector<std::string>& Scanned() const { return scanned_; }

 private:
  bool AddWindowsPath(const std::string& given);
  /// Whether the drive of full Windows path path is one the platform has.
  bool OnSomeDrive(const Text& path);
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
  Output& err_;
  std::vector<ScanEntry> entries_;
  std::vector<std::string> scanned_;
  std::optional<Text> namesTable_;
  /// Name tables already read, by host path and by Windows path: a folder's many savegames
  /// share one table.
  std::map<std::string, std::optional<Text>> hostTables_, windowsTables_;
};

}  // namespace

void Scan::Fail(const std::string& path, const std::string& reason) {
  err_ << kProgram << ShownOnOneLine(path) << ": " << reason << '\n';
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

static constexpr char kTooLong[] = "the path is too long for Windows (260 characters or more)";

bool Scan::OnSomeDrive(const Text& path) {
  std::vector<Drive> drives = platform_.Drives();
  return path.size() >= 2 && std::ranges::any_of(drives, [&path](const Drive& drive) {
           return drive.letter == FileNameUpper(path[0]);
         });
}

// Resolved as the window resolves what the user types: against its current folder, letter case
// ignored, '/' a separator as on Windows. The full path puts the name table beside the folder
// that holds the savegame, also for "C:x" or "..". A path on a drive that no file can have, such
// as one with a wildcard, is a savegame that cannot be opened, as on Windows.
bool Scan::AddWindowsPath(const std::string& given) {
  Text path = FullWindowsPath(platform_.TextFromHost(given), platform_.CurrentDir());
  std::optional<std::string> host = path.empty() ? std::nullopt : platform_.PathOnHost(path);
  if (!host && path.size() >= kMaxPath) {
    Fail(given, kTooLong);
    return false;
  }
  if (!host && !OnSomeDrive(path)) {
    Fail(given, "lies on no drive of the Wine prefix");
    return false;
  }
  if (host && platform_.DirectoryExists(path)) return AddFolder(path, given);
  Text prefix = path.substr(0, path.rfind('\\') + 1);
  Text file = path.substr(prefix.size());
  Text name = DisplayName(false, ParentFolder(prefix) + "\\Game.dat", file);
  bool onHost = host.has_value();
  Queue(onHost ? std::move(*host) : AnsiToUtf8(path), file, name, onHost);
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
  entries_.push_back(ScanEntry{std::move(path), std::move(file), std::move(name), onHost, {}});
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
  if (windows->size() >= kMaxPath) {
    Fail(hostPath, kTooLong);
    return false;
  }
  return AddFolder(*windows, hostPath);
}

bool Scan::AddPath(const std::string& path) {
  scanned_.push_back(path);
  return IsWindowsPath(path) ? AddWindowsPath(path) : AddHostPath(path);
}

// As at the window's start, but nobody is there to answer a dialog.
bool Scan::AddDefaultFolder() {
  Text folder = FindSavegameDir(platform_, dialogs_);
  if (folder.empty()) {
    err_ << kProgram << kInstallDirNotFound << "; name the savegames or their folder as PATH\n";
    for (const UnreadableFile& registry : platform_.Source().unreadable)
      err_ << kProgram << ShownOnOneLine(registry.path)
           << ": the registry cannot be read: " << ShownOnOneLine(registry.why) << '\n';
    return false;
  }
  if (options_.verbose) err_ << kProgram << "savegame folder: " << AnsiToUtf8(folder) << '\n';
  scanned_.push_back(AnsiToUtf8(folder));
  return AddFolder(folder, AnsiToUtf8(folder));
}

static constexpr const char* kNoRoom = "not enough memory for the report\n";

static bool AllRead(const std::vector<ScanEntry>& entries) {
  if (entries.empty()) return false;
  for (const ScanEntry& entry : entries)
    if (!entry.result.oreMines) return false;
  return true;
}

int RunScan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, Output& out,
            Output& err) {
  if (options.help) {
    out << ScanUsage();
    return Delivered(out, err, 0);
  }
  if (options.version) {
    out << "tarnoquell-scan " TARNOQUELL_VERSION "\n";
    return Delivered(out, err, 0);
  }
  if (SystemSource source = platform.Source(); options.verbose && !source.what.empty())
    err << kProgram << ShownOnOneLine(source.what) << ": " << ShownOnOneLine(source.where) << '\n';
  Scan scan(options, platform, dialogs, err);
  // The lines and the table are written savegame by savegame, a page or a document whole.
  using EntryWriter = void (*)(const ScanEntry&, bool, Output&);
  EntryWriter writeEntry = options.html || options.json ? nullptr
                           : options.csv                ? WriteCsvEntry
                                                        : WriteTextEntry;
  bool found = true;
  try {
    if (!scan.ReadNamesFile()) return kUsageError;
    if (options.paths.empty()) found = scan.AddDefaultFolder();
    for (const std::string& path : options.paths) found = scan.AddPath(path) && found;
    // One savegame needs no count of the processors, which costs a file read at every start.
    unsigned threads = scan.Entries().size() < 2 ? 1 : std::thread::hardware_concurrency();
    threads = options.jobs.value_or(std::max(1u, threads));
    if (writeEntry) {
      // Each savegame's lines go out as soon as those before them have, and its islands are
      // let go: the memory of a long scan stays that of a few savegames, and is used again.
      if (options.csv) WriteCsvHeader(options.islands, out);
      AnalyseAll(scan.Entries(), platform, RequestFor(options), threads, [&](ScanEntry& entry) {
        writeEntry(entry, options.islands, out);
        entry.result.islands.reset();
      });
    } else {
      AnalyseAll(scan.Entries(), platform, RequestFor(options), threads);
    }
  } catch (const EPlatformError& error) {
    err << kProgram << ShownOnOneLine(AnsiToUtf8(error.message)) << '\n';
    return 1;
  } catch (const std::bad_alloc&) {
    out.flush();
    err << kProgram << kNoRoom;
    return 1;
  }
  // Each savegame's room ran out, if at all, while it was analysed; what the writers take for one
  // stays small, so only a memory full to the last bytes is missing here.
  try {
    if (options.html)
      WriteHtmlReport(scan.Entries(), scan.Scanned(), out);
    else if (options.json)
      WriteJsonReport(scan.Entries(), options.islands, out);
  } catch (const std::bad_alloc&) {
    out.flush();
    err << kProgram << kNoRoom;
    return 1;
  }
  return Delivered(out, err, found && AllRead(scan.Entries()) ? 0 : 1);
}
