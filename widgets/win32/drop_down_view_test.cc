// The drop-down list's view against its model, as the user works the native control.
#include "widgets/win32/drop_down_view.h"

#include <gtest/gtest.h>

#include "core/string_list.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tcombo_box.h"
#include "widgets/tform.h"
#include "widgets/win32/form_view.h"
#include "widgets/win32/message_loop.h"

namespace {

struct ComboForm : TForm {
  explicit ComboForm(TApplication& owner) : TForm(owner) {
    ClientWidth = 200;
    ClientHeight = 100;
    combo.SetBounds(8, 8, 120, 21);
    combo.TabOrder = 0;
    // Set before the entries are filled in, so that a change raised by SetItems itself would also
    // land in changes and fail the test.
    combo.OnChange = [this] { changes.push_back(combo.ItemIndex()); };
    TStringList entries;
    for (const char* entry : {"a.gam", "b.gam", "c.gam"}) entries.Add(entry);
    combo.SetItems(entries);
  }
  TComboBox combo{*this};
  std::vector<int> changes;
};

// Posts the key instead of sending it, so that it passes through the message loop as a typed key
// does, and returns once the pending messages are handled.
void PressKey(HWND window, WPARAM key) {
  PostMessageA(window, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a key that was down and is now released; the low word is the repeat count
  // of 1.
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
  ProcessPendingMessages();
}

struct ComboBoxViewTest : testing::Test {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  ComboForm& form = application.CreateForm<ComboForm>();
  // Declared after the form it shows, so that it is destroyed first, while the form still exists
  // to have its callback cleared.
  FormView view{form};
  HWND combo = view.Handle(form.combo);
};

TEST_F(ComboBoxViewTest, FollowsTheKeysInTheOpenListAndRaisesNothingForTheCodesChanges) {
  form.Show();
  ProcessPendingMessages();
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  PressKey(combo, VK_DOWN);
  PressKey(combo, VK_DOWN);
  // Nothing is selected at first: the first Down picks entry 0, the second entry 1.
  EXPECT_EQ(form.changes, (std::vector<int>{0, 1}));
  // The entries did not change, so Mirror left them in place; refilling them could have disturbed
  // the open list.
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);

  // Selecting from code shows the selection and raises nothing.
  form.combo.SetItemIndex(2);
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 2);
  form.combo.Clear();
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), CB_ERR);
  EXPECT_EQ(form.changes, (std::vector<int>{0, 1}));
}

}  // namespace
