#pragma once

#include <functional>
#include <vector>

#include "core/string_list.h"
#include "core/text.h"
#include "widgets/tcontrol.h"

/// The entries the opened drop-down list shows at once; the page keys move by as many.
constexpr int kDropDownCount = 8;

/// A key that moves the selection of a drop-down list, closed or open.
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Letter };

/// The entry key moves a list of entries to from the entry at index (-1 for none); letter is the
/// typed character of ListKey::Letter. index when the key finds nothing, -1 for no entries.
int ListKeyTarget(const std::vector<Text>& entries, int index, ListKey key, char letter = 0);

/// A drop-down list the user can only select from. It keeps its entries in the order given and
/// raises OnChange only for the user's selection, after the selection has changed.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TForm& owner);

  const std::vector<Text>& Items() const { return items_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const Text& Item(int index) const { return items_.at(static_cast<size_t>(index)); }
  /// Replaces all entries by the lines of lines, in their order; nothing stays selected.
  void SetItems(const TStringList& lines);
  void Clear();
  /// The selected entry, -1 when none is.
  int ItemIndex() const { return itemIndex_; }
  /// Selects the entry at index; an index outside the entries selects none.
  void SetItemIndex(int index);

  /// User action: the user selected the entry at index.
  void UserSelect(int index);
  /// User action: the user pressed key, typing letter for ListKey::Letter, in the closed list.
  void UserKey(ListKey key, char letter = 0);

  std::function<void()> OnChange;

 private:
  std::vector<Text> items_;
  int itemIndex_ = -1;
};
