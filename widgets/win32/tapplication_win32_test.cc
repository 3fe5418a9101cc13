// The event loop of TApplication on Windows, run with a small form of its own.
#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tbutton.h"
#include "widgets/tcombo_box.h"
#include "widgets/tform.h"
#include "widgets/win32/windows_headers.h"

namespace {

struct TwoControlForm : TForm {
  explicit TwoControlForm(TApplication& owner) : TForm(owner) {
    ClientWidth = 200;
    ClientHeight = 100;
    combo.SetBounds(8, 8, 120, 21);
    combo.TabOrder = 0;
    button.SetBounds(8, 40, 80, 25);
    button.TabOrder = 1;
    button.OnClick = [this] { throw EPlatformError("Cannot enter the folder E:\\."); };
    OnActivate = [this] { ++activations; };
  }
  TButton button{*this};
  TComboBox combo{*this};
  int activations = 0;
};

// What the timer does inside the loop, one step a tick: the steps see the window as a user would.
std::vector<void (*)()> steps;

void CALLBACK NextStep(HWND, UINT, UINT_PTR timer, DWORD) {
  if (steps.empty()) return (void)KillTimer(nullptr, timer);
  auto step = steps.front();
  steps.erase(steps.begin());
  step();
}

TEST(ApplicationLoopTest, RunsUntilTheMainFormClosesActivatingItOnceAndShowingHandlerErrors) {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  application.Initialize();
  EXPECT_EQ(application.PixelsPerInch, 96) << "the density of Wine's default screen";
  auto& form = application.CreateForm<TwoControlForm>();

  static char focused[32];
  steps = {
      [] { GetClassNameA(GetFocus(), focused, sizeof focused); },
      // The button is next in the tab order; its handler's error ends in the error box.
      [] { SendMessageA(GetNextDlgTabItem(GetActiveWindow(), GetFocus(), FALSE), BM_CLICK, 0, 0); },
      [] { PostMessageA(GetActiveWindow(), WM_CLOSE, 0, 0); },
  };
  UINT_PTR timer = SetTimer(nullptr, 0, 20, NextStep);
  application.Run();
  KillTimer(nullptr, timer);

  EXPECT_TRUE(steps.empty());
  EXPECT_TRUE(application.Terminated);
  EXPECT_FALSE(form.Visible());
  EXPECT_EQ(form.activations, 1);
  EXPECT_STREQ(focused, "ComboBox") << "the first control in tab order takes the focus";
  EXPECT_EQ(dialogs.shown, std::vector<Text>{"error: Cannot enter the folder E:\\."});
}

}  // namespace
