#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"

/// What one run of the batch report was asked to do.
struct ScanOptions {
  bool json = false;
  /// A sheet of comma-separated values instead of lines.
  bool csv = false;
  /// One self-contained HTML page instead of lines.
  bool html = false;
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

/// What each of the program's messages on standard error begins with.
inline constexpr char kProgram[] = "tarnoquell-scan: ";

/// The options of args (without the program name); nullopt with error set on a usage error.
std::optional<ScanOptions> ParseScanOptions(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text of this platform's program.
const std::string& ScanUsage();

/// The options of a program's command line; nullopt after telling the usage error on err.
std::optional<ScanOptions> CommandLineOptions(int argc, char** argv, Output& err);

/// The exit status of a run whose options or environment were wrong.
inline constexpr int kUsageError = 2;
