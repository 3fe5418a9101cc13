/*
 * Tests the application object over a fake platform and scripted dialogs: what becomes of errors
 * thrown in handlers, and which form's closing ends the program. Clicks are made by calling
 * UserClick directly, so no event loop runs.
 */
#include "widgets/tapplication.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tbutton.h"
#include "widgets/tform.h"

namespace {

class ClickForm : public TForm {
 public:
  explicit ClickForm(TApplication& owner) : TForm(owner), Button1(*this) {}
  TButton Button1;
};

// The application keeps references to the other two members, so it stands last: built after them,
// destroyed before them.
struct ApplicationTest : testing::Test {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
};

TEST_F(ApplicationTest, ThePlatformErrorEndsTheHandlerAndShowsTheErrorBox) {
  ClickForm& form = application.CreateForm<ClickForm>();
  std::vector<Text> steps;
  form.Button1.OnClick = [&] {
    steps.push_back("before");
    throw EPlatformError("Invalid data type for 'INSTALL_DIR'");
    // Not reached; "after" missing from steps shows that the throw left the handler.
    steps.push_back("after");
  };

  form.Button1.UserClick();
  // A second click shows that the button still works after an error.
  form.Button1.UserClick();

  EXPECT_EQ(steps, (std::vector<Text>{"before", "before"}));
  EXPECT_EQ(dialogs.shown, (std::vector<Text>{"error: Invalid data type for 'INSTALL_DIR'",
                                              "error: Invalid data type for 'INSTALL_DIR'"}));
  EXPECT_FALSE(application.Terminated);
}

TEST_F(ApplicationTest, OtherErrorsAreNotTheDispatchsToHandle) {
  // HandleEvent catches EPlatformError alone, so this error reaches the caller.
  EXPECT_THROW(application.HandleEvent([] { throw std::runtime_error("bug"); }),
               std::runtime_error);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ApplicationTest, TheFirstFormIsTheMainFormAndClosingItEndsTheLoop) {
  ClickForm& first = application.CreateForm<ClickForm>();
  ClickForm& second = application.CreateForm<ClickForm>();
  ASSERT_EQ(application.MainForm, &first);

  second.Show();
  second.Close();
  EXPECT_FALSE(application.Terminated);

  first.Show();
  // The form closes from within its own button's handler; the application still owns it, so
  // Visible() can be asked afterwards.
  first.Button1.OnClick = [&] { first.Close(); };
  first.Button1.UserClick();
  EXPECT_TRUE(application.Terminated);
  EXPECT_FALSE(first.Visible());
}

}  // namespace
