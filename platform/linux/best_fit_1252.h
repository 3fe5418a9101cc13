#pragma once

#include <array>

// Windows' ANSI calls write a character that Windows-1252 lacks as the look-alike byte the code
// page's best-fit table gives it (U+0101 as 'a'), else as the default character '?', one UTF-16
// unit at a time and without normalising first; Wine, under which the game runs, does the same.

/// A character outside Windows-1252 and the byte Wine writes for it.
struct BestFit {
  char16_t unit;
  unsigned char byte;
};

/// Every best-fit pair, in increasing order of unit.
extern const std::array<BestFit, 441> kBestFit1252;
