#include "cli/standard_output.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr size_t kOutputBuffer = size_t{1} << 16;

}  // namespace

// The report is the same bytes on every system: lines end in a line feed, which the C
// runtime's text mode would turn into a carriage return and a line feed. Standard output gets a
// buffer of its own: the runtime leaves it without one on a console or a device and then writes
// byte by byte, a system call each, which under Wine cost more than reading the savegames. The
// report is written whole after every message on standard error, and flushed at the end.
void UseBinaryStandardStreams() {
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  std::setvbuf(stdout, nullptr, _IOFBF, kOutputBuffer);
}

// The last of the report may still wait in the runtime's buffer, and a full disk may show
// only when it is written out.
int CloseStandardOutput(int status, const Output& out, Output& err) {
  bool alreadyTold = !out;
  errno = 0;
  bool failed = !out || std::fflush(stdout) != 0 || std::ferror(stdout);
  int reason = errno;
  return failed ? OutputFailed(status, alreadyTold, reason, err) : status;
}
