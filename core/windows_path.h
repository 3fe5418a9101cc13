#pragma once

#include "core/text.h"

/// Whether c can be a drive letter: an ASCII letter.
bool IsDriveLetter(char c);

/// The full form of a Windows path: absolute, "." and ".." resolved, separators single
/// backslashes, no trailing backslash except at a drive root; relative paths and a leading
/// backslash resolved against currentDir. Empty for the empty path or a network path.
Text FullWindowsPath(const Text& path, const Text& currentDir);
