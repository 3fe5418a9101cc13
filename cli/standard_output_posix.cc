#include "cli/standard_output.h"

#include <stdio_ext.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

// Lines end in a line feed, which a POSIX system writes as it is.
void UseBinaryStandardStreams() {}

// The last of the report may still wait in stdio's buffer, and a file system may tell of a
// failed write only at close. A stdout closed from the start fails the close even when nothing
// was written; that alone is no lost output.
int CloseStandardOutput(int status) {
  bool alreadyTold = !std::cout;
  std::cout.flush();
  bool pending = __fpending(stdout) != 0;
  bool failed = !std::cout || ferror(stdout);
  errno = 0;
  if (fclose(stdout) != 0 && (pending || errno != EBADF)) failed = true;
  int reason = errno;
  return failed ? OutputFailed(status, alreadyTold, reason, std::cerr) : status;
}
