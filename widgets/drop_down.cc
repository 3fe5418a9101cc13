#include "widgets/drop_down.h"

#include <algorithm>

#include "core/file_name.h"

int ListKeyTarget(const std::vector<Text>& entries, int index, ListKey key, char letter) {
  int count = static_cast<int>(entries.size());
  if (count == 0) return -1;
  int last = count - 1;
  switch (key) {
    case ListKey::Home:
      return 0;
    case ListKey::End:
      return last;
    case ListKey::Letter:
      // The search starts after the selected entry, so that pressing the letter again walks
      // through every entry it begins.
      for (int step = 1; step <= count; ++step) {
        const Text& entry = entries[static_cast<size_t>((index + step) % count)];
        if (!entry.empty() && FileNameUpper(entry[0]) == FileNameUpper(letter))
          return (index + step) % count;
      }
      return index;
    default:
      break;
  }
  // Without a selection every step lands on the first entry, as in Windows.
  if (index < 0) return 0;
  switch (key) {
    case ListKey::Up:
      return std::max(index - 1, 0);
    case ListKey::Down:
      return std::min(index + 1, last);
    case ListKey::PageUp:
      return std::max(index - kDropDownCount, 0);
    default:
      return std::min(index + kDropDownCount, last);
  }
}

std::vector<Text> TDropDown::Items() const {
  std::vector<Text> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  return items;
}

void TDropDown::UserKey(ListKey key, char letter) {
  UserSelect(ListKeyTarget(Items(), ItemIndex(), key, letter));
}
