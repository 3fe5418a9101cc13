#pragma once

#include <unicode/utypes.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct UCollator;

/// The rules that make ICU order names as Windows does; a locale's own rules go after them.
std::u16string WindowsRules();
/// The collator that ICU builds from rules for the name order: tertiary strength, no
/// normalization. Null when ICU cannot build it.
UCollator* OpenRulesCollator(const std::u16string& rules);
/// The binary form of collator that ucol_openBinary reads, as ucol_cloneBinary gives it; empty,
/// with ICU's error in status, when ICU cannot give it. status must be U_ZERO_ERROR on entry.
std::vector<uint8_t> SerialiseCollator(const UCollator* collator, UErrorCode& status);
/// SerialiseCollator(OpenRulesCollator(WindowsRules())), made when the program was built.
std::span<const uint8_t> PrebuiltWindowsCollator();
