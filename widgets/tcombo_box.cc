/*
 * Holds texts in their given order and one selected index, -1 for none; every change calls the
 * view's hook, and a user's new selection then raises OnChange.
 */
#include "widgets/tcombo_box.h"

#include "widgets/tform.h"

TComboBox::TComboBox(TForm& owner) : TDropDown(owner) { owner.Controls.emplace_back(this); }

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
    // Stored first, so an OnChange handler reads the new index.
    itemIndex_ = index;
    Changed();
    if (OnChange) OnChange();
  });
}
