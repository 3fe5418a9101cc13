#pragma once

#include <vector>

#include "core/text.h"
#include "widgets/tcontrol.h"

/// The entries the opened drop-down list shows at once; the page keys move by as many.
constexpr int kDropDownCount = 8;

/// A key that moves the selection of a drop-down list, closed or open.
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Letter };

/// The entry key moves a list of entries to from the entry at index (-1 for none); letter is the
/// typed character of ListKey::Letter. index when the key finds nothing, -1 for no entries.
int ListKeyTarget(const std::vector<Text>& entries, int index, ListKey key, char letter = 0);

/// A drop-down list the user can only select from, as its views see it: entries, one of them
/// selected, and the user's picks and keys.
class TDropDown : public TControl {
 public:
  using TControl::TControl;

  /// The number of entries.
  virtual int Count() const = 0;
  /// The entry's text, as the list shows it.
  virtual Text Item(int index) const = 0;
  /// Every entry's text, in the list's order.
  std::vector<Text> Items() const;
  /// The selected entry, -1 when none is.
  virtual int ItemIndex() const = 0;

  /// User action: the user picked the entry at index.
  virtual void UserSelect(int index) = 0;
  /// User action: the user pressed key, typing letter for ListKey::Letter, in the closed list.
  void UserKey(ListKey key, char letter = 0);

 protected:
  ~TDropDown() = default;
};
