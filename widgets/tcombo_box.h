#pragma once

#include <functional>
#include <vector>

#include "core/string_list.h"
#include "core/text.h"
#include "widgets/drop_down.h"

/// A drop-down list of texts. It keeps its entries in the order given and raises OnChange only
/// for the user's selection, after the selection has changed.
class TComboBox : public TDropDown {
 public:
  explicit TComboBox(TForm& owner);

  int Count() const override { return static_cast<int>(items_.size()); }
  Text Item(int index) const override { return items_.at(static_cast<size_t>(index)); }
  /// Replaces all entries by the lines of lines, in their order; nothing stays selected.
  void SetItems(const TStringList& lines);
  void Clear();
  int ItemIndex() const override { return itemIndex_; }
  /// Selects the entry at index; an index outside the entries selects none.
  void SetItemIndex(int index);

  void UserSelect(int index) override;

  std::function<void()> OnChange;

 private:
  std::vector<Text> items_;
  int itemIndex_ = -1;
};
