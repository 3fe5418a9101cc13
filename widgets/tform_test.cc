#include "widgets/tform.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"

namespace {

struct FormTest : testing::Test {
  ScriptedDialogs dialogs;
  FakePlatform platform{dialogs};
  ScopedPlatform scoped{platform};
  TApplication application;
  TForm& form = application.CreateForm<TForm>();
};

TEST_F(FormTest, ActivatesOnceEvenWhenTheFirstActivationFailed) {
  int activations = 0;
  form.OnActivate = [&] {
    ++activations;
    form.UserActivate();  // a modal box handing the focus back within the handler
    throw EPlatformError("Failed to get data for 'INSTALL_DIR'");
  };

  form.UserActivate();
  form.UserActivate();

  EXPECT_EQ(activations, 1);
  EXPECT_EQ(dialogs.shown, (std::vector<Text>{"error: Failed to get data for 'INSTALL_DIR'"}));
}

TEST_F(FormTest, TellsItsViewOfEveryChange) {
  int changes = 0;
  form.ViewChanged = [&] { ++changes; };
  form.SetCaption("Brannoc's Tarnoquell");
  form.Show();
  form.UserClose();
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(form.Caption(), "Brannoc's Tarnoquell");
  EXPECT_FALSE(form.Visible());
  EXPECT_TRUE(application.Terminated);
}

}  // namespace
