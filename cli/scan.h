#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/dialogs.h"
#include "core/text.h"
#include "platform/platform.h"

/// What one run of the batch report was asked to do.
struct ScanOptions {
  bool json = false;
  /// Report each savegame's islands one by one too.
  bool islands = false;
  /// Print the usage instead of scanning.
  bool help = false;
  /// Print the version instead of scanning.
  bool version = false;
  /// Say on the error stream where the drives and registry come from and which folder is read.
  bool verbose = false;
  /// List the Wine prefixes that could hold the game instead of scanning.
  bool prefixes = false;
  /// The name table to use instead of the one beside each folder, as the command line gave it.
  std::optional<std::string> namesFile;
  /// Threads that read and analyse savegames; none means one for each of the machine's cores.
  std::optional<unsigned> jobs;
  /// Savegames and folders as the command line gave them; none means the game's savegame folder.
  std::vector<std::string> paths;
};

/// The dialogs of a batch run, where nobody answers: the folder dialog is cancelled, and boxes
/// stay unseen.
class NoDialogs : public Dialogs {
 public:
  std::optional<Text> BrowseForFolder(const Text&) override { return std::nullopt; }
  void ShowMessage(const Text&) override {}
  void ShowError(const Text&) override {}
};

/// The options of args (without the program name); nullopt with error set on a usage error.
std::optional<ScanOptions> ParseScanOptions(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text.
extern const char kScanUsage[];

/// The options of a program's command line; nullopt after telling the usage error on err.
std::optional<ScanOptions> CommandLineOptions(int argc, char** argv, std::ostream& err);

/// The exit status of a run of status whose standard output failed, for reason (an errno, 0
/// when none is known): at least 1, and the failure told on err unless it was told already.
int OutputFailed(int status, bool alreadyTold, int reason, std::ostream& err);

/// The exit status of a run whose options or environment were wrong.
inline constexpr int kUsageError = 2;

/// Whether path is a Windows path (a drive letter and colon, or a leading backslash) rather than
/// one of the host.
bool IsWindowsPath(const std::string& path);

/// A Wine prefix as --prefixes lists it.
struct PrefixLine {
  /// Whether it is the prefix in use.
  bool used = false;
  EntryPresence presence = EntryPresence::kNoKey;
  /// Who keeps it, such as "Steam"; "WINEPREFIX" when the environment names it; "-" for none.
  std::string keeper;
  /// The folder as the host names it; "-" when no prefix is used.
  std::string folder;
  /// The game's folder as its registry value reads, when it reads as text.
  std::optional<Text> gameFolder;
};

/// Lists prefixes, one line each, on out. Returns the exit status: 0, or 1 when out failed.
int PrintPrefixes(const std::vector<PrefixLine>& prefixes, std::ostream& out, std::ostream& err);

/// Reports every savegame options name on out; problems go to err, and dialogs answer where the
/// game's folder is asked for. Returns the exit status:
/// 0 when every savegame was read and out took the report, 1 when one was not, none was found
/// or out failed, kUsageError when the --names file cannot be read.
int RunScan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, std::ostream& out,
            std::ostream& err);
