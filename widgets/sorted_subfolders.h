#pragma once

#include <vector>

#include "core/text.h"

class Platform;

/// The names of folder's subfolders in the user's name order, as the folder controls list them.
std::vector<Text> SortedSubfolders(Platform& platform, const Text& folder);
