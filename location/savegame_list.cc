// Listing a folder's savegames in the order and with the equality of the user's locale.
#include "location/savegame_list.h"

#include <algorithm>

#include "location/folders.h"
#include "platform/platform.h"

static Text ListingPattern(const Text& folder) {
  if (folder.empty()) return "*.*";
  char last = folder.back();
  return folder + (last == '\\' || last == '/' || last == ':' ? "*.*" : "\\*.*");
}

static bool IsSavegameName(const Text& name) {
  return name.size() >= 4 && (EndsWith(name, ".gam") || EndsWith(name, ".GAM"));
}

// Sorting once with cached keys keeps big folders fast; the stable sort keeps the first of
// equal names in listing order, as inserting them one by one would.
static std::vector<Text> SortedUnique(Platform& platform, std::vector<Text> names) {
  // One name needs no order: the name comparison, costly to build, waits for a listing to sort.
  if (names.size() < 2) return names;
  std::vector<std::pair<std::string, Text>> keyed;
  keyed.reserve(names.size());
  for (Text& name : names) keyed.emplace_back(platform.NameSortKey(name), std::move(name));
  std::ranges::stable_sort(keyed, {}, &std::pair<std::string, Text>::first);
  std::vector<Text> sorted;
  sorted.reserve(keyed.size());
  for (size_t i = 0; i < keyed.size(); ++i)
    if (i == 0 || keyed[i].first != keyed[i - 1].first)
      sorted.push_back(std::move(keyed[i].second));
  return sorted;
}

SavegameListing ListSavegames(Platform& platform, const Text& folder) {
  Text listed = folder.empty() ? platform.CurrentDir() : folder;
  std::vector<Text> names = platform.ListFolder(ListingPattern(folder));
  std::erase_if(names, [](const Text& name) { return !IsSavegameName(name); });
  return {listed + "\\", ParentFolder(listed),
          TStringList::FromSorted(
              SortedUnique(platform, std::move(names)),
              [&platform](const Text& a, const Text& b) { return platform.CompareNames(a, b); })};
}
