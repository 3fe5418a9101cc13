#pragma once

#include <vector>

#include "core/text.h"

/// The names of folder's subfolders in the user's name order, as the folder controls list them.
std::vector<Text> SortedSubfolders(const Text& folder);
