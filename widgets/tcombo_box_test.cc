#include "widgets/tcombo_box.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"

namespace {

struct ComboBoxTest : testing::Test {
  ComboBoxTest() {
    TStringList items;
    for (const char* name : {"a.gam", "b.gam", "c.gam"}) items.Add(name);
    combo.SetItems(items);
    combo.OnChange = [this] { changes.push_back(combo.Item(combo.ItemIndex())); };
  }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  TForm form{application};
  TComboBox combo{form};
  std::vector<Text> changes;
};

TEST_F(ComboBoxTest, ChangesFromCodeRaiseNothing) {
  combo.SetItemIndex(1);
  combo.SetItemIndex(-1);
  combo.SetItemIndex(7);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(2);
  combo.Clear();
  EXPECT_EQ(combo.Count(), 0);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_TRUE(changes.empty());
}

TEST_F(ComboBoxTest, KeepsTheEntriesInTheOrderGivenAndSelectsNoneAfterAReplacement) {
  TStringList unsorted;
  for (const char* name : {"z.gam", "A.GAM", "z.gam"}) unsorted.Add(name);
  combo.SetItemIndex(0);
  combo.SetItems(unsorted);
  EXPECT_EQ(combo.Items(), (std::vector<Text>{"z.gam", "A.GAM", "z.gam"}));
  EXPECT_EQ(combo.ItemIndex(), -1);
}

TEST_F(ComboBoxTest, TheUsersSelectionRaisesOnChangeAfterTheSelectionChanged) {
  combo.UserSelect(1);
  combo.UserSelect(2);
  combo.UserSelect(2);   // the entry already selected
  combo.UserSelect(3);   // no such entry
  combo.UserSelect(-1);  // a drop-down list cannot be emptied by the user
  EXPECT_EQ(changes, (std::vector<Text>{"b.gam", "c.gam"}));
}

TEST_F(ComboBoxTest, AFailingHandlerLeavesTheNewSelection) {
  combo.OnChange = [] { throw EPlatformError("Cannot enter the folder D:\\."); };
  combo.UserSelect(1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(dialogs.shown, (std::vector<Text>{"error: Cannot enter the folder D:\\."}));
}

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
      {12, ListKey::PageUp, 0, 4},
      {7, ListKey::PageUp, 0, 0},
      {4, ListKey::PageDown, 0, 12},
      {15, ListKey::PageDown, 0, 19},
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

TEST_F(ComboBoxTest, AKeyRaisesOnChangeOnceAndOnlyWhenTheSelectionMoves) {
  combo.SetItemIndex(0);
  combo.UserKey(ListKey::Home);
  combo.UserKey(ListKey::Up);
  combo.UserKey(ListKey::Letter, 'a');
  EXPECT_TRUE(changes.empty());
  combo.UserKey(ListKey::End);
  combo.UserKey(ListKey::PageDown);
  combo.UserKey(ListKey::Letter, 'B');
  combo.UserKey(ListKey::PageUp);
  EXPECT_EQ(changes, (std::vector<Text>{"c.gam", "b.gam", "a.gam"}));
}

TEST_F(ComboBoxTest, TheDriveSelectorShowsLetterAndLabelAndTakesTheSameKeys) {
  platform.drives = {
      {'C', "", "/home/player/.wine/drive_c"}, {'D', "Spiele", "/media/data"}, {'Z', "", "/"}};
  TDriveComboBox drives(form);
  EXPECT_EQ(drives.Items(), (std::vector<Text>{"C:", "D:  Spiele", "Z:"}));
  EXPECT_EQ(drives.Drive(), 'C');
  drives.UserKey(ListKey::Letter, 'z');
  EXPECT_EQ(drives.Drive(), 'Z');
  drives.UserKey(ListKey::Up);
  EXPECT_EQ(drives.Drive(), 'D');
  drives.UserKey(ListKey::Letter, 's');  // the label is no letter of the drive
  EXPECT_EQ(drives.Drive(), 'D');
  drives.UserKey(ListKey::Home);
  EXPECT_EQ(drives.ItemIndex(), 0);
}

}  // namespace
