#include "widgets/tcombo_box.h"

#include <algorithm>

#include "core/file_name.h"
#include "widgets/tform.h"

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

TComboBox::TComboBox(TForm& owner) : TControl(owner) { owner.Controls.emplace_back(this); }

void TComboBox::SetItems(const TStringList& lines) {
  items_ = lines.Lines();
  itemIndex_ = -1;
  Changed();
}

void TComboBox::Clear() {
  items_.clear();
  itemIndex_ = -1;
  Changed();
}

void TComboBox::SetItemIndex(int index) {
  itemIndex_ = index >= 0 && index < Count() ? index : -1;
  Changed();
}

void TComboBox::UserSelect(int index) {
  HandleUserAction([this, index] {
    if (index < 0 || index >= Count() || index == itemIndex_) return;
    itemIndex_ = index;
    Changed();
    if (OnChange) OnChange();
  });
}

void TComboBox::UserKey(ListKey key, char letter) {
  UserSelect(ListKeyTarget(items_, itemIndex_, key, letter));
}
