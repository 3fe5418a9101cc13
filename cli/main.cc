// tarnoquell-scan: the ore-mine report of many savegames at once, without a window.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "cli/output.h"
#include "cli/scan.h"
#include "cli/standard_output.h"
#include "cli/wine_prefixes.h"
#include "platform/linux/linux_platform.h"

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  FileOutput out(stdout);
  FileOutput err(stderr, &out);
  std::optional<ScanOptions> options = CommandLineOptions(argc, argv, err);
  if (!options) return kUsageError;
  // Help and version need no prefix, and no search of the home for one.
  bool scans = !options->help && !options->version;
  if (scans && options->prefixes) return CloseStandardOutput(ListPrefixes(out, err), out, err);
  WinePrefix prefix = scans ? PrefixForScan(*options) : WinePrefix::HostRootOnly();
  if (scans) WarnAboutPrefix(prefix, err);
  // The platform enters its current folder, which is a drive's root when no drive holds the
  // shell's; relative host paths on the command line still mean the shell's folder.
  std::error_code noFolder;
  std::filesystem::path shellFolder = std::filesystem::current_path(noFolder);
  LinuxPlatform platform(std::move(prefix));
  NoDialogs dialogs;
  if (!noFolder) std::filesystem::current_path(shellFolder, noFolder);
  return CloseStandardOutput(RunScan(*options, platform, dialogs, out, err), out, err);
}
