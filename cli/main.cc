// tarnoquell-scan: the ore-mine report of many savegames at once, without a window.
#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "cli/scan.h"
#include "location/install_dir.h"
#include "platform/linux/linux_platform.h"
#include "platform/linux/prefix_search.h"

// Without its folder the prefix has no drive and no registry: every Windows path would only
// be said to lie on no drive, and the game would not be found, with the cause unsaid.
static void WarnOfMissingPrefix(const WinePrefix& prefix) {
  std::error_code error;
  if (prefix.Folder().empty() || std::filesystem::is_directory(prefix.Folder(), error)) return;
  std::cerr << "tarnoquell-scan: " << prefix.Folder()
            << ": the Wine prefix (WINEPREFIX) is no folder, so it has no drive and no registry\n";
}

// Every prefix the search sees, with the one that FromEnvironment chose marked: the listing
// reads each registry, where the choice stops at the first that decides it.
static std::vector<PrefixLine> FoundPrefixes(const WinePrefix& used) {
  std::vector<PrefixLine> lines;
  auto line = [&](const std::string& folder, const std::string& keeper) {
    PrefixLine prefix{folder == used.Folder(), EntryPresence::kNoKey, keeper, folder, {}};
    std::optional<Text> gameFolder;
    prefix.presence = FindRegistryEntry(folder, kGameKey, kInstallDirValue, &gameFolder);
    if (prefix.presence == EntryPresence::kValue) prefix.gameFolder = gameFolder;
    lines.push_back(prefix);
  };
  if (used.ChosenAs() == WinePrefix::Origin::kEnvironment) {
    line(used.Folder(), used.Keeper());
    return lines;
  }
  const char* home = std::getenv("HOME");
  for (const PrefixCandidate& candidate : FindPrefixCandidates(home ? home : ""))
    line(candidate.folder, candidate.keeper);
  if (used.Folder().empty()) lines.push_back({true, EntryPresence::kNoKey, "-", "-", {}});
  return lines;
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
  // Help and version need no prefix, and no search of the home for one.
  bool scans = !options->help && !options->version;
  WinePrefix prefix =
      scans ? WinePrefix::FromEnvironment(kGameKey, kInstallDirValue) : WinePrefix::HostRootOnly();
  if (scans) WarnOfMissingPrefix(prefix);
  if (scans && options->prefixes)
    return CloseStandardOutput(PrintPrefixes(FoundPrefixes(prefix), std::cout, std::cerr));
  // The platform enters its current folder, which is a drive's root when no drive holds the
  // shell's; relative host paths on the command line still mean the shell's folder.
  std::error_code noFolder;
  std::filesystem::path shellFolder = std::filesystem::current_path(noFolder);
  LinuxPlatform platform(std::move(prefix), dialogs);
  if (!noFolder) std::filesystem::current_path(shellFolder, noFolder);
  ScopedPlatform installed(platform);
  return CloseStandardOutput(RunScan(*options, platform, std::cout, std::cerr));
}
