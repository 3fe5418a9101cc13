#pragma once

#include <array>

// Wine turns a character that Windows-1252 lacks into a look-alike byte where its table has one
// (U+0101 into 'a'), else into '?'. The table is generated from the list Wine itself gave, so
// that a reviewer compares it with that list rather than with code.

/// A character outside Windows-1252 and the byte Wine writes for it.
struct BestFit {
  char16_t unit;
  unsigned char byte;
};

/// Every best-fit pair, in increasing order of unit.
extern const std::array<BestFit, 441> kBestFit1252;
