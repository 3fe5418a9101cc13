#pragma once

#include "cli/output.h"

/// Output whose every write fails, as standard output on a full disk.
class FailingOutput final : public Output {
 protected:
  bool Put(const char*, size_t) override { return false; }
};
