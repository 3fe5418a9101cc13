#include "widgets/tcombo_box.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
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
  FakePlatform platform{dialogs};
  ScopedPlatform scoped{platform};
  TApplication application;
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

}  // namespace
