#pragma once

#include <vector>

#include "core/text.h"
#include "widgets/tcontrol.h"

/// The entries the opened drop-down list shows at once.
constexpr int kDropDownCount = 8;
/// The entries the page keys move by: one fewer than a list shows, so that the entry at the
/// page's end stays in sight, as Windows counts the page of its lists.
constexpr int kDropDownPage = kDropDownCount - 1;

/// A key as a drop-down list takes it: the moves of the selection, and those that open and
/// close the list (DropDown for Alt+Down, Alt+Up and F4, which open and close it alike).
enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Letter, DropDown, Enter, Escape, Tab };

/// The entry key moves a list of entries to from the entry at index (-1 for none); letter is the
/// typed character of ListKey::Letter. index when the key finds nothing or moves nothing, -1 for
/// no entries.
int ListKeyTarget(const std::vector<Text>& entries, int index, ListKey key, char letter = 0);

/// A drop-down list the user can only select from, as its views see it: entries, one of them
/// selected, the list opened below it with one entry highlighted, and the user's picks and keys.
/// As in Windows, a key that moves the highlight of the open list selects that entry at once, so
/// that the closed field follows; the pointer only moves the highlight until it picks.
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
  /// Whether the list is open.
  bool DroppedDown() const { return droppedDown_; }
  /// The entry the open list highlights, -1 for none.
  int Highlighted() const { return droppedDown_ ? highlighted_ : -1; }

  /// User action: the user picked the entry at index.
  virtual void UserSelect(int index) = 0;
  /// User action: the user pressed key, typing letter for ListKey::Letter. Returns whether the
  /// list takes the key; a closed list leaves Enter, Escape and Tab to the window.
  bool UserKey(ListKey key, char letter = 0);
  /// User action: a click on the closed list opens it, with the selected entry highlighted; on
  /// the open list's field, it closes the list without a pick.
  void UserDropDown();
  /// User action: the pointer moved over the open list's entry at index.
  void UserHover(int index);
  /// User action: a click on the open list's entry at index closes the list and picks it.
  void UserPick(int index);
  /// User action: a click elsewhere, or the focus leaving the control, closes the list; what it
  /// selected stays.
  void UserCloseUp();

 protected:
  ~TDropDown() = default;

 private:
  void SetDropped(bool dropped, int highlighted);

  bool droppedDown_ = false;
  int highlighted_ = -1;
};
