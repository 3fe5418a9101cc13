/*
 * Exercises a form without any real window: activation, the view's hook and scaling, then the
 * rounding that scaling rests on. The fixture supplies a fake platform and dialogs that record
 * what they were asked to show, so a failure inside an event can be checked as text.
 */
#include "widgets/tform.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tbutton.h"
#include "widgets/tdirectory_list_box.h"

namespace {

// The application is constructed from dialogs and platform, so both must be declared before it;
// members are built in this order and destroyed in reverse.
struct FormTest : testing::Test {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  TForm& form = application.CreateForm<TForm>();
};

TEST_F(FormTest, ActivatesOnceEvenWhenTheFirstActivationFailed) {
  int activations = 0;
  form.OnActivate = [&] {
    ++activations;
    form.UserActivate();  // a modal box handing the focus back within the handler
    // The exception ends in HandleEvent as a recorded message, so neither call below throws.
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
  // One change each for the caption, the showing and the closing.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(form.Caption(), "Brannoc's Tarnoquell");
  EXPECT_FALSE(form.Visible());
  // Close terminates only for the main form, which the fixture's form is.
  EXPECT_TRUE(application.Terminated);
}

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

Bounds BoundsOf(const TControl& control) {
  return {control.Left, control.Top, control.Width, control.Height};
}

// The controls are given the form itself as owner; the TForm base, with its Controls, is complete
// before they are constructed.
class ScaledForm : public TForm {
 public:
  explicit ScaledForm(TApplication& owner) : TForm(owner), Button1(*this), List1(*this) {
    Left = 343;
    Top = 112;
    ClientWidth = 458;
    ClientHeight = 216;
    Button1.SetBounds(185, 184, 89, 25);
    List1.SetBounds(264, 16, 145, 121);
    List1.ItemHeight = 16;
  }
  TButton Button1;
  TDirectoryListBox List1;
};

TEST_F(FormTest, ScalesSizesPlacesAndItemHeightsToTheScreensDensity) {
  struct Case {
    int pixelsPerInch;
    int clientWidth, clientHeight;
    Bounds button, list;
    int itemHeight;
  };
  // Halves round away from zero, and the far edges are scaled: at 120 the button's right edge
  // 274 becomes 342.5, so 343, and its width 112 rather than 89 * 1.25 rounded.
  const Case cases[] = {
      {96, 458, 216, {185, 184, 89, 25}, {264, 16, 145, 121}, 16},
      {120, 573, 270, {231, 230, 112, 31}, {330, 20, 181, 151}, 20},
      {144, 687, 324, {278, 276, 133, 38}, {396, 24, 218, 182}, 24},
      {192, 916, 432, {370, 368, 178, 50}, {528, 32, 290, 242}, 32},
  };
  // Each density starts from a fresh form, because scaling the same one again would compound the
  // factors and their rounding.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pixelsPerInch);
    ScaledForm scaled(application);
    int changes = 0;
    scaled.ViewChanged = [&] { ++changes; };
    scaled.ScaleBy(c.pixelsPerInch, kDesignPixelsPerInch);
    EXPECT_EQ(scaled.Left, 343);
    EXPECT_EQ(scaled.Top, 112);
    EXPECT_EQ(scaled.ClientWidth, c.clientWidth);
    EXPECT_EQ(scaled.ClientHeight, c.clientHeight);
    EXPECT_EQ(BoundsOf(scaled.Button1), c.button);
    EXPECT_EQ(BoundsOf(scaled.List1), c.list);
    EXPECT_EQ(scaled.List1.ItemHeight, c.itemHeight);
    // Scaling reports once for the whole form, not once for each control.
    EXPECT_EQ(changes, 1);
  }
}

// A result of -1 also stands for failure, either a zero denominator or a quotient outside int.
// 2000000000 * 3 / 3 needs a product wider than 32 bits but fits again after the division, whereas
// 2000000000 * 2 / 1 gives 4000000000, above the int maximum of 2147483647.
TEST(MulDivTest, RoundsHalvesAwayFromZeroAndFailsAsWindowsDoes) {
  struct Case {
    int number, numerator, denominator, expected;
  };
  const Case cases[] = {
      {11, 120, 96, 14},  // 13.75
      {5, 1, 2, 3},       // 2.5
      {-5, 1, 2, -3},     // -2.5
      {5, -1, 2, -3},
      {5, 1, -2, -3},
      {-5, 1, -2, 3},
      {7, 1, 3, 2},                    // 2.33
      {2000000000, 3, 3, 2000000000},  // the product exceeds an int, the result does not
      {2000000000, 2, 1, -1},          // the result does not fit
      {1, 1, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MulDivRounded(c.number, c.numerator, c.denominator), c.expected)
        << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
