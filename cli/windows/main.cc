// tarnoquell-scan.exe: the ore-mine report of many savegames at once, on Windows' own calls.
#include <cstdio>

#include "cli/output.h"
#include "cli/scan.h"
#include "cli/standard_output.h"
#include "platform/windows/windows_platform.h"

int main(int argc, char** argv) {
  UseBinaryStandardStreams();
  FileOutput out(stdout);
  FileOutput err(stderr, &out);
  std::optional<ScanOptions> options = CommandLineOptions(argc, argv, err);
  if (!options) return kUsageError;
  WindowsPlatform platform;
  NoDialogs dialogs;
  return CloseStandardOutput(RunScan(*options, platform, dialogs, out, err), out, err);
}
