#pragma once

#include <cstdint>
#include <span>
#include <string>

struct UCollator;

/// The rules that make ICU order names as Windows does; a locale's own rules go after them.
std::u16string WindowsRules();
/// The collator that ICU builds from rules for the name order: tertiary strength, no
/// normalization. Null when ICU cannot build it.
UCollator* OpenRulesCollator(const std::u16string& rules);
/// OpenRulesCollator(WindowsRules()) as ucol_cloneBinary gives it, made when the program was built.
std::span<const uint8_t> PrebuiltWindowsCollator();
