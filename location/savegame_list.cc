// Listing a folder's savegames in the order and with the equality of the user's locale.
#include <algorithm>

#include "core/analyser.h"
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

Text ParentFolder(Text folder) {
  while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
  size_t slash = folder.rfind('\\');
  if (slash == Text::npos) return folder.size() == 2 && folder[1] == ':' ? folder : ".";
  return folder.substr(0, slash);
}

// Sorting once with cached keys keeps big folders fast; the stable sort keeps the first of
// equal names in listing order, as inserting them one by one would.
static std::vector<Text> SortedUnique(std::vector<Text> names) {
  Platform& platform = ThePlatform();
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

TStringList Analyser::ListSavegames(const Text& folder) {
  if (form) form->ShowFolder(folder);
  Platform& platform = ThePlatform();
  Text listed = folder.empty() ? platform.CurrentDir() : folder;
  folderPrefix = listed + "\\";
  // The game keeps its name table in its installation folder, the parent of its savegame folder.
  nameTableDir = ParentFolder(listed);
  std::vector<Text> names = platform.ListFolder(ListingPattern(folder));
  std::erase_if(names, [](const Text& name) { return !IsSavegameName(name); });
  return TStringList::FromSorted(SortedUnique(std::move(names)), [](const Text& a, const Text& b) {
    return ThePlatform().CompareNames(a, b);
  });
}
