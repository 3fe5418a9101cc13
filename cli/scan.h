#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"

class Platform;

/// What one run of the batch report was asked to do.
struct ScanOptions {
  bool json = false;
  /// The name table to use instead of the one beside each folder.
  std::optional<std::string> namesFile;
  /// Host paths of savegames and folders; none means the game's savegame folder.
  std::vector<std::string> paths;
};

/// The options of args (without the program name); nullopt with error set on a usage error.
std::optional<ScanOptions> ParseScanOptions(const std::vector<std::string>& args,
                                            std::string& error);

/// The usage text.
extern const char kScanUsage[];

/// Reports every savegame options name on out; problems go to err. Returns the exit status:
/// 0 when every savegame was read, 1 when one was not or none was found.
int RunScan(const ScanOptions& options, Platform& platform, std::ostream& out, std::ostream& err);
