#include "cli/standard_output.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

// The report is the same bytes on every system: lines end in a line feed, which the C
// runtime's text mode would turn into a carriage return and a line feed.
void UseBinaryStandardStreams() {
  std::cout.flush();
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

// The last of the report may still wait in the runtime's buffer, and a full disk may show
// only when it is written out.
int CloseStandardOutput(int status) {
  bool alreadyTold = !std::cout;
  std::cout.flush();
  errno = 0;
  bool failed = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout);
  int reason = errno;
  return failed ? OutputFailed(status, alreadyTold, reason, std::cerr) : status;
}
