// tarnoquell-scan.exe: the ore-mine report of many savegames at once, on Windows' own calls.
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

#include "cli/scan.h"
#include "platform/windows/windows_platform.h"

// The report is the same bytes on every system: lines end in a line feed, which the C
// runtime's text mode would turn into a carriage return and a line feed.
static void WriteBinary() {
  std::cout.flush();
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// The last of the report may still wait in the runtime's buffer, and a full disk may show
// only when it is written out.
static int CloseStandardOutput(int status) {
  bool alreadyTold = !std::cout;
  std::cout.flush();
  errno = 0;
  bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  int reason = errno;
  return failed ? OutputFailed(status, alreadyTold, reason, std::cerr) : status;
}

int main(int argc, char** argv) {
  WriteBinary();
  std::optional<ScanOptions> options = CommandLineOptions(argc, argv, std::cerr);
  if (!options) return kUsageError;
  if (options->prefixes && !options->help && !options->version) {
    std::cerr << "tarnoquell-scan: on Windows the registry and the drives are the system's own; "
                 "there is no Wine prefix to list\n";
    return CloseStandardOutput(PrintPrefixes({}, std::cout, std::cerr));
  }
  WindowsPlatform platform;
  NoDialogs dialogs;
  return CloseStandardOutput(RunScan(*options, platform, dialogs, std::cout, std::cerr));
}
