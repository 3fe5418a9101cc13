// tarnoquell-scan: the ore-mine report of many savegames at once, without a window.
#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// A prefix as the listing tells it: what its registry holds of the game.
static PrefixLine Line(const std::string& folder, const std::string& keeper) {
  PrefixLine line{false, EntryPresence::kNoKey, keeper, folder, {}};
  std::optional<Text> gameFolder;
  line.presence = FindRegistryEntry(folder, kGameKey, kInstallDirValue, &gameFolder);
  if (line.presence == EntryPresence::kValue) line.gameFolder = gameFolder;
  return line;
}

// Every prefix the search sees, each registry read once, and the one in use marked: chosen from
// these very lines as FromEnvironment chooses.
static std::vector<PrefixLine> FoundPrefixes() {
  if (std::optional<WinePrefix> given = WinePrefix::FromVariable()) {
    WarnOfMissingPrefix(*given);
    PrefixLine line = Line(given->Folder(), given->Keeper());
    line.used = true;
    return {line};
  }
  const char* home = std::getenv("HOME");
  std::vector<PrefixCandidate> candidates = FindPrefixCandidates(home ? home : "");
  std::vector<PrefixLine> lines;
  for (const PrefixCandidate& candidate : candidates)
    lines.push_back(Line(candidate.folder, candidate.keeper));
  WinePrefix used = WinePrefix::FromCandidates(candidates, [&](const PrefixCandidate& candidate) {
    return lines[static_cast<size_t>(&candidate - candidates.data())].presence ==
           EntryPresence::kValue;
  });
  for (PrefixLine& line : lines) line.used = line.folder == used.Folder();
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
  return failed ? OutputFailed(status, alreadyTold, reason, std::cerr) : status;
}

int main(int argc, char** argv) {
  std::optional<ScanOptions> options = CommandLineOptions(argc, argv, std::cerr);
  if (!options) return kUsageError;
  // Help and version need no prefix, and no search of the home for one.
  bool scans = !options->help && !options->version;
  if (scans && options->prefixes)
    return CloseStandardOutput(PrintPrefixes(FoundPrefixes(), std::cout, std::cerr));
  WinePrefix prefix =
      scans ? WinePrefix::FromEnvironment(kGameKey, kInstallDirValue) : WinePrefix::HostRootOnly();
  if (scans) WarnOfMissingPrefix(prefix);
  // The platform enters its current folder, which is a drive's root when no drive holds the
  // shell's; relative host paths on the command line still mean the shell's folder.
  std::error_code noFolder;
  std::filesystem::path shellFolder = std::filesystem::current_path(noFolder);
  LinuxPlatform platform(std::move(prefix));
  NoDialogs dialogs;
  if (!noFolder) std::filesystem::current_path(shellFolder, noFolder);
  return CloseStandardOutput(RunScan(*options, platform, dialogs, std::cout, std::cerr));
}
