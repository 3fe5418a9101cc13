#include "widgets/drop_down.h"

#include <gtest/gtest.h>

#include "core/string_list.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tcombo_box.h"
#include "widgets/tform.h"

namespace {

// Twenty entries: a page of eight fits more than twice, and some first letters repeat in other
// cases, among them Windows-1252 letters.
const std::vector<Text> kEntries = {
    "a1.gam",
    "b1.gam",
    "B2.gam",
    "c1.gam",
    "\xE4"
    "1.gam",
    "\xC4"
    "2.gam",
    "d1.gam",
    "e1.gam",
    "f1.gam",
    "g1.gam",
    "h1.gam",
    "i1.gam",
    "j1.gam",
    "k1.gam",
    "\x8A"
    "1.gam",
    "\x9A"
    "2.gam",
    "l1.gam",
    "b3.gam",
    "m1.gam",
    "n1.gam",
};

TEST(ListKeyTarget, MovesAsAWindowsDropDownList) {
  struct Case {
    int from;
    ListKey key;
    char letter;
    int to;
  };
  const Case cases[] = {
      {5, ListKey::Up, 0, 4},
      {0, ListKey::Up, 0, 0},
      {5, ListKey::Down, 0, 6},
      {19, ListKey::Down, 0, 19},
      // A page is seven entries: one fewer than the eight the open list shows.
      {12, ListKey::PageUp, 0, 5},
      {8, ListKey::PageUp, 0, 1},
      {7, ListKey::PageUp, 0, 0},
      {4, ListKey::PageDown, 0, 11},
      {12, ListKey::PageDown, 0, 19},
      {13, ListKey::PageDown, 0, 19},
      {11, ListKey::Home, 0, 0},
      {11, ListKey::End, 0, 19},
      // Without a selection the steps land on the first entry, Home and End where they point.
      {-1, ListKey::Up, 0, 0},
      {-1, ListKey::Down, 0, 0},
      {-1, ListKey::PageUp, 0, 0},
      {-1, ListKey::PageDown, 0, 0},
      {-1, ListKey::End, 0, 19},
      // A letter finds the next entry it begins, in either case, and wraps round.
      {0, ListKey::Letter, 'b', 1},
      {1, ListKey::Letter, 'b', 2},
      {2, ListKey::Letter, 'B', 17},
      {17, ListKey::Letter, 'b', 1},
      {-1, ListKey::Letter, 'a', 0},
      {0, ListKey::Letter, 'a', 0},
      {19, ListKey::Letter, 'c', 3},
      {3, ListKey::Letter, '\xC4', 4},
      {4, ListKey::Letter, '\xE4', 5},
      {0, ListKey::Letter, '\x9A', 14},
      {14, ListKey::Letter, '\x8A', 15},
      {7, ListKey::Letter, 'z', 7},
      {7, ListKey::Letter, '.', 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListKeyTarget(kEntries, c.from, c.key, c.letter), c.to)
        << "from " << c.from << " key " << static_cast<int>(c.key) << " letter " << c.letter;
  for (ListKey key : {ListKey::Up, ListKey::End, ListKey::Letter})
    EXPECT_EQ(ListKeyTarget({}, -1, key, 'a'), -1);
}

// The list closed and open: what each key selects, whether the list stays open and whether the
// selection raised OnChange. The keys move the open list's selection at once, as Windows' list
// does; the pointer only highlights.
TEST(DropDownKeys, MoveTheSelectionClosedAndOpenAndOpenAndCloseTheList) {
  struct State {
    bool open;
    int selected;
    int highlighted;  // in the open list: the selection, or the entry under the pointer
  };
  struct Case {
    State from;
    ListKey key;
    char letter;
    bool taken;
    State to;
    bool changed;
  };
  const Case cases[] = {
      // Closed: the moves select, DropDown opens on the selection, the rest is the window's.
      {{false, 5, -1}, ListKey::Down, 0, true, {false, 6, -1}, true},
      {{false, 5, -1}, ListKey::PageDown, 0, true, {false, 12, -1}, true},
      {{false, 12, -1}, ListKey::PageUp, 0, true, {false, 5, -1}, true},
      {{false, 5, -1}, ListKey::Letter, 'B', true, {false, 17, -1}, true},
      {{false, 0, -1}, ListKey::Up, 0, true, {false, 0, -1}, false},
      {{false, 5, -1}, ListKey::DropDown, 0, true, {true, 5, 5}, false},
      {{false, -1, -1}, ListKey::DropDown, 0, true, {true, -1, -1}, false},
      {{false, 5, -1}, ListKey::Enter, 0, false, {false, 5, -1}, false},
      {{false, 5, -1}, ListKey::Escape, 0, false, {false, 5, -1}, false},
      {{false, 5, -1}, ListKey::Tab, 0, false, {false, 5, -1}, false},
      // Open: every move selects at once and the list stays open.
      {{true, 5, 5}, ListKey::Down, 0, true, {true, 6, 6}, true},
      {{true, 5, 5}, ListKey::Up, 0, true, {true, 4, 4}, true},
      {{true, 5, 5}, ListKey::Home, 0, true, {true, 0, 0}, true},
      {{true, 5, 5}, ListKey::End, 0, true, {true, 19, 19}, true},
      {{true, 5, 5}, ListKey::PageDown, 0, true, {true, 12, 12}, true},
      {{true, 12, 12}, ListKey::PageUp, 0, true, {true, 5, 5}, true},
      {{true, 0, 0}, ListKey::Letter, 'b', true, {true, 1, 1}, true},
      {{true, 0, 0}, ListKey::Up, 0, true, {true, 0, 0}, false},
      {{true, 0, 0}, ListKey::Letter, 'z', true, {true, 0, 0}, false},
      {{true, -1, -1}, ListKey::Down, 0, true, {true, 0, 0}, true},
      // A key moves on from the entry under the pointer.
      {{true, 5, 9}, ListKey::Down, 0, true, {true, 10, 10}, true},
      // Escape closes and keeps what the keys selected, not what the pointer highlights.
      {{true, 5, 5}, ListKey::Escape, 0, true, {false, 5, -1}, false},
      {{true, 5, 9}, ListKey::Escape, 0, true, {false, 5, -1}, false},
      // Enter, Tab and DropDown close with the highlighted entry.
      {{true, 5, 9}, ListKey::Enter, 0, true, {false, 9, -1}, true},
      {{true, 5, 9}, ListKey::Tab, 0, true, {false, 9, -1}, true},
      {{true, 5, 9}, ListKey::DropDown, 0, true, {false, 9, -1}, true},
      {{true, 5, 5}, ListKey::Enter, 0, true, {false, 5, -1}, false},
  };
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  TForm form{application};
  TComboBox combo{form};
  TStringList lines;
  for (const Text& entry : kEntries) lines.Add(entry);
  combo.SetItems(lines);
  int changes = 0;
  combo.OnChange = [&] { ++changes; };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "from " << c.from.selected << " highlighting " << c.from.highlighted
                 << (c.from.open ? " open" : " closed") << ", key " << static_cast<int>(c.key));
    combo.UserCloseUp();
    combo.SetItemIndex(c.from.selected);
    if (c.from.open) combo.UserDropDown();
    combo.UserHover(c.from.highlighted);
    changes = 0;
    EXPECT_EQ(combo.UserKey(c.key, c.letter), c.taken);
    EXPECT_EQ(combo.DroppedDown(), c.to.open);
    EXPECT_EQ(combo.ItemIndex(), c.to.selected);
    EXPECT_EQ(combo.Highlighted(), c.to.highlighted);
    EXPECT_EQ(changes, c.changed ? 1 : 0);
  }
}

TEST(DropDownKeys, ThePointerHighlightsAPickSelectsAndAClickElsewhereKeepsTheSelection) {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  TForm form{application};
  TComboBox combo{form};
  std::vector<int> changes;
  combo.OnChange = [&] { changes.push_back(combo.ItemIndex()); };
  combo.UserDropDown();  // no entries: nothing to open
  EXPECT_FALSE(combo.DroppedDown());
  TStringList lines;
  for (const Text& entry : kEntries) lines.Add(entry);
  combo.SetItems(lines);
  combo.SetItemIndex(3);
  combo.UserHover(7);  // a closed list highlights nothing
  EXPECT_EQ(combo.Highlighted(), -1);

  combo.UserDropDown();
  combo.UserHover(7);
  EXPECT_EQ(combo.Highlighted(), 7);
  combo.UserHover(20);  // no such entry
  EXPECT_EQ(combo.Highlighted(), 7);
  combo.UserCloseUp();
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ItemIndex(), 3);

  combo.UserDropDown();
  combo.UserKey(ListKey::Down);
  combo.UserHover(9);
  combo.UserPick(9);
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(combo.ItemIndex(), 9);
  combo.UserPick(2);  // the list is closed
  combo.UserDropDown();
  combo.UserDropDown();  // a second click on the field closes the list
  EXPECT_FALSE(combo.DroppedDown());
  EXPECT_EQ(changes, (std::vector<int>{4, 9}));
}

}  // namespace
