#pragma once

#include "core/text.h"

// How Wine's GetFullPathNameA makes a full path, which every file call of Windows goes through:
// besides resolving "." and "..", it drops one dot that ends a folder's name and every dot and
// space that ends the path, so "C:\S.\game00.gam. " names C:\S\game00.gam. A trailing backslash
// stays: the path then names a folder, and a file opens under it no more.

/// The full path Wine makes of path, relative ones taken from currentDir ("X:\..."); the drive
/// letter upper-case. Empty for a path that is empty or only spaces, a network path or one
/// holding a zero.
Text WineFullPath(const Text& path, const Text& currentDir);
