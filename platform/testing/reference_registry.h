#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// A value of the reference registry file as the ANSI registry read gave it on Windows: its
/// name, type code, data length and data bytes.
struct ReferenceRow {
  std::string name;
  uint32_t type = 0;
  size_t length = 0;
  std::string bytes;
};

/// What the Windows read returned for every value of the reference registry file.
std::vector<ReferenceRow> ReadReferenceRows();
