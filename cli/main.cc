// tarnoquell-scan: the ore-mine report of many savegames at once, without a window.
#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "cli/scan.h"
#include "platform/linux/linux_platform.h"

// Without its folder the prefix has no drive and no registry: every Windows path would only
// be said to lie on no drive, and the game would not be found, with the cause unsaid.
static void WarnOfMissingPrefix(const WinePrefix& prefix) {
  std::error_code error;
  if (prefix.Folder().empty() || std::filesystem::is_directory(prefix.Folder(), error)) return;
  std::cerr << "tarnoquell-scan: " << prefix.Folder()
            << ": the Wine prefix (WINEPREFIX) is no folder, so it has no drive and no registry\n";
}

// The last of the report may still wait in stdio's buffer, and a file system may tell of a
// failed write only at close. A stdout closed from the start fails the close even when nothing
// was written; that alone is no lost output.
static int CloseStandardOutput(int status) {
  bool alreadyTold = !std::cout;
  std::cout.flush();
  bool pending = __fpending(stdout) != 0;
  bool failed = !std::cout || ferror(stdout);
  errno = 0;
  if (fclose(stdout) != 0 && (pending || errno != EBADF)) failed = true;
  int reason = errno;
  if (!failed) return status;
  if (!alreadyTold) {
    std::cerr << "tarnoquell-scan: cannot write to standard output";
    if (reason != 0) std::cerr << ": " << std::strerror(reason);
    std::cerr << '\n';
  }
  return status == 0 ? 1 : status;
}

int main(int argc, char** argv) {
  std::string error;
  std::optional<ScanOptions> options =
      ParseScanOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::cerr << "tarnoquell-scan: " << error << '\n' << kScanUsage;
    return kUsageError;
  }
  NoDialogs dialogs;
  WinePrefix prefix = WinePrefix::FromEnvironment();
  if (!options->help && !options->version) WarnOfMissingPrefix(prefix);
  // The platform enters its current folder, which is a drive's root when no drive holds the
  // shell's; relative host paths on the command line still mean the shell's folder.
  std::error_code noFolder;
  std::filesystem::path shellFolder = std::filesystem::current_path(noFolder);
  LinuxPlatform platform(std::move(prefix), dialogs);
  if (!noFolder) std::filesystem::current_path(shellFolder, noFolder);
  ScopedPlatform installed(platform);
  return CloseStandardOutput(RunScan(*options, platform, std::cout, std::cerr));
}
