#include "cli/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>

// Lines end in a line feed, which a POSIX system writes as it is.
void UseBinaryStandardStreams() {}

// The last of the report may still wait in stdio's buffer, and a file system may tell of a
// failed write only at close. A stdout closed from the start fails the close even when nothing
// was written; that alone is no lost output.
int CloseStandardOutput(int status, const Output& out, Output& err) {
  bool alreadyTold = !out;
  bool pending = __fpending(stdout) != 0;
  bool failed = !out || ferror(stdout);
  errno = 0;
  if (fclose(stdout) != 0 && (pending || errno != EBADF)) failed = true;
  int reason = errno;
  return failed ? OutputFailed(status, alreadyTold, reason, err) : status;
}
