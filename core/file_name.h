#pragma once

#include <string>
#include <string_view>

// Windows ignores letter case in file names with the case pairs of the ANSI code page
// (Windows-1252): the ASCII letters, the Latin-1 letters À–Þ with à–þ (× and ÷ are no letters),
// and Š Œ Ž Ÿ with š œ ž ÿ. ß, µ, ª and º have no other case; no other byte folds.

/// The upper-case partner of a Windows-1252 letter in a file name; any other byte unchanged.
char FileNameUpper(char c);
/// The lower-case partner of a Windows-1252 letter in a file name; any other byte unchanged.
char FileNameLower(char c);
/// Whether two Windows-1252 file names or paths are equal as Windows compares them.
bool SameFileName(std::string_view a, std::string_view b);
/// A key that is equal for exactly the names SameFileName finds equal: the name in lower case.
std::string FileNameKey(std::string_view name);
