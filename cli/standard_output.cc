#include "cli/standard_output.h"

#include <algorithm>
#include <cstring>

#include "cli/options.h"

int OutputFailed(int status, bool alreadyTold, int reason, Output& err) {
  if (!alreadyTold) {
    err << kProgram << "cannot write to standard output";
    if (reason != 0) err << ": " << std::strerror(reason);
    err << '\n';
  }
  return std::max(status, 1);
}

// A report that did not reach its reader is a failure, whatever the savegames gave.
int Delivered(Output& out, Output& err, int status) {
  out.flush();
  return out ? status : OutputFailed(status, false, 0, err);
}
