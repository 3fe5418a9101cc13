#pragma once

#include <optional>
#include <string>

#include "cli/options.h"
#include "cli/output.h"
#include "core/dialogs.h"
#include "core/text.h"
#include "platform/platform.h"

/// The dialogs of a batch run, where nobody answers: the folder dialog is cancelled, and boxes
/// stay unseen.
class NoDialogs : public Dialogs {
 public:
  std::optional<Text> BrowseForFolder(const Text&) override { return std::nullopt; }
  void ShowMessage(const Text&) override {}
  void ShowError(const Text&) override {}
};

/// Whether path is a Windows path (a drive letter and colon, or a leading backslash) rather than
/// one of the host.
bool IsWindowsPath(const std::string& path);

/// Reports every savegame options name on out; problems go to err, and dialogs answer where the
/// game's folder is asked for. Returns the exit status:
/// 0 when every savegame was read and out took the report, 1 when one was not, none was found
/// or out failed, kUsageError when the --names file cannot be read.
int RunScan(const ScanOptions& options, Platform& platform, Dialogs& dialogs, Output& out,
            Output& err);
