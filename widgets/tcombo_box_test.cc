/*
 * Tests the combo box and the keys of drop-down lists against a fake platform and scripted
 * dialogs. The fixture fills a list with three entries and logs the selected text at each
 * OnChange, so changes made by code, which leave the log empty, can be told from the user's. The
 * last test uses the same keys on a drive selector.
 */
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
    // Looks the entry up through ItemIndex, so the log also shows that the selection was stored
    // before the event; Item would throw for -1.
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
  // The exception is shown as an error dialog and does not leave UserSelect. The index was stored
  // before the handler ran, so it stays 1.
  combo.OnChange = [] { throw EPlatformError("Cannot enter the folder D:\\."); };
  combo.UserSelect(1);
  EXPECT_EQ(combo.ItemIndex(), 1);
  EXPECT_EQ(dialogs.shown, (std::vector<Text>{"error: Cannot enter the folder D:\\."}));
}

TEST_F(ComboBoxTest, AKeyRaisesOnChangeOnceAndOnlyWhenTheSelectionMoves) {
  combo.SetItemIndex(0);
  // From entry 0, Home and Up have nowhere to go, and the only entry that begins with a is the
  // selected one.
  combo.UserKey(ListKey::Home);
  combo.UserKey(ListKey::Up);
  combo.UserKey(ListKey::Letter, 'a');
  EXPECT_TRUE(changes.empty());
  combo.UserKey(ListKey::End);
  // End has already reached entry 2, so this key raises nothing.
  combo.UserKey(ListKey::PageDown);
  combo.UserKey(ListKey::Letter, 'B');
  combo.UserKey(ListKey::PageUp);
  EXPECT_EQ(changes, (std::vector<Text>{"c.gam", "b.gam", "a.gam"}));
}

TEST_F(ComboBoxTest, TheDriveSelectorShowsLetterAndLabelAndTakesTheSameKeys) {
  platform.drives = {
      {'C', "", "/home/player/.wine/drive_c"}, {'D', "Spiele", "/media/data"}, {'Z', "", "/"}};
  // Built after the drives are set, because the selector copies them once, in its constructor.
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
