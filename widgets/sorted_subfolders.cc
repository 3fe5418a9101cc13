/*
 * Sorts the platform's listing by the platform's own name comparison.
 */
#include "widgets/sorted_subfolders.h"

#include <algorithm>

#include "platform/platform.h"

std::vector<Text> SortedSubfolders(Platform& platform, const Text& folder) {
  std::vector<Text> names = platform.ListSubfolders(folder);
  // Names that compare equal come out in no set order.
  std::sort(names.begin(), names.end(),
            [&platform](const Text& a, const Text& b) { return platform.CompareNames(a, b) < 0; });
  return names;
}
