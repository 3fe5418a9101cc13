/*
 * Turns keys and pointer actions into the open state, highlight and selection of a drop-down list.
 * UserKey handles the keys that open and close it and leaves the moves to ListKeyTarget, which
 * only computes an index. Changes of the open state or the highlight go through SetDropped, which
 * calls Changed; the selection is reached through ItemIndex and UserSelect.
 */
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
        // From -1 the first step looks at entry 0. The last one, step == count, comes back to the
        // selected entry, so a lone match stays selected.
        const Text& entry = entries[static_cast<size_t>((index + step) % count)];
        if (!entry.empty() && FileNameUpper(entry[0]) == FileNameUpper(letter))
          return (index + step) % count;
      }
      return index;
    case ListKey::Up:
    case ListKey::Down:
    case ListKey::PageUp:
    case ListKey::PageDown:
      break;
    default:
      return index;
  }
  // Without a selection every step lands on the first entry, as in Windows.
  if (index < 0) return 0;
  switch (key) {
    case ListKey::Up:
      return std::max(index - 1, 0);
    case ListKey::Down:
      return std::min(index + 1, last);
    case ListKey::PageUp:
      return std::max(index - kDropDownPage, 0);
    default:
      return std::min(index + kDropDownPage, last);
  }
}

std::vector<Text> TDropDown::Items() const {
  std::vector<Text> items;
  for (int i = 0; i < Count(); ++i) items.push_back(Item(i));
  return items;
}

bool TDropDown::UserKey(ListKey key, char letter) {
  switch (key) {
    case ListKey::DropDown:
    case ListKey::Enter:
    case ListKey::Tab:
      if (!droppedDown_) {
        if (key != ListKey::DropDown) return false;
        UserDropDown();
      } else {
        // With nothing highlighted this passes -1, and UserPick closes the list without selecting.
        UserPick(highlighted_);
      }
      return true;
    case ListKey::Escape:
      if (!droppedDown_) return false;
      UserCloseUp();
      return true;
    default:
      break;
  }
  if (!droppedDown_) {
    UserSelect(ListKeyTarget(Items(), ItemIndex(), key, letter));
    return true;
  }
  // A highlight that no longer lies within the entries counts as none.
  int target = ListKeyTarget(Items(), highlighted_ < Count() ? highlighted_ : -1, key, letter);
  if (target < 0) return true;
  // The highlight moves first, so that whatever UserSelect sets off already finds it on the
  // target.
  SetDropped(true, target);
  UserSelect(target);
  return true;
}

void TDropDown::UserDropDown() {
  if (droppedDown_)
    UserCloseUp();
  else if (Count() > 0)
    SetDropped(true, ItemIndex());
}

void TDropDown::UserHover(int index) {
  if (droppedDown_ && index >= 0 && index < Count()) SetDropped(true, index);
}

void TDropDown::UserPick(int index) {
  if (!droppedDown_) return;
  // Closed first, so that whatever the pick's handling shows stands over no open list.
  SetDropped(false, -1);
  if (index >= 0) UserSelect(index);
}

void TDropDown::UserCloseUp() {
  if (droppedDown_) SetDropped(false, -1);
}

void TDropDown::SetDropped(bool dropped, int highlighted) {
  // Pointer moves within one entry repeat the same values; returning here keeps them from calling
  // Changed each time.
  if (dropped == droppedDown_ && highlighted == highlighted_) return;
  droppedDown_ = dropped;
  highlighted_ = highlighted;
  Changed();
}
