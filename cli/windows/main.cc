// tarnoquell-scan.exe: the ore-mine report of many savegames at once, on Windows' own calls.
#include <iostream>

#include "cli/scan.h"
#include "cli/standard_output.h"
#include "platform/windows/windows_platform.h"

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  std::optional<ScanOptions> options = CommandLineOptions(argc, argv, std::cerr);
  if (!options) return kUsageError;
  WindowsPlatform platform;
  NoDialogs dialogs;
  return CloseStandardOutput(RunScan(*options, platform, dialogs, std::cout, std::cerr));
}
