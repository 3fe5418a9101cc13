// The folder list's view under a virtual X screen: what a user sees of the current folder.
#include <gtest/gtest.h>  // before FLTK: Xlib defines None

#include "widgets/fltk/directory_list_box_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/fltk/testing/wait_for.h"
#include "widgets/tapplication.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tform.h"

namespace {

// Pixels of other colours than the highlight's within the highlighted block, as drawn on the
// screen: the current folder's name, and its icon where the highlight takes it in.
int PixelsOnTheHighlight(Fl_Window& window, Fl_Browser_& list) {
  window.make_current();
  std::unique_ptr<uchar[]> pixels(fl_read_image(nullptr, list.x(), list.y(), list.w(), list.h()));
  uchar r, g, b;
  Fl::get_color(list.selection_color(), r, g, b);
  auto highlight = [&](int x, int y) {
    const uchar* p = &pixels[3 * (y * list.w() + x)];
    return p[0] == r && p[1] == g && p[2] == b;
  };
  int left = list.w(), right = -1, top = list.h(), bottom = -1;
  for (int y = 0; y < list.h(); ++y)
    for (int x = 0; x < list.w(); ++x)
      if (highlight(x, y))
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y),
        bottom = std::max(bottom, y);
  int count = 0;
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) count += !highlight(x, y);
  return count;
}

TEST(DirectoryListBoxView, TheCurrentFolderShowsHoweverDeepItLies) {
  const struct {
    int depth;
    bool panned;
  } cases[] = {{2, false}, {40, true}, {120, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE("depth " + std::to_string(c.depth));
    ScriptedDialogs dialogs;
    FakePlatform platform;
    std::string deep = "C:";
    for (int level = 0; level < c.depth; ++level) deep += "\\Ebene";
    platform.AddFolder(deep + "\\Unten");
    TApplication application(platform, dialogs);
    application.Initialize();
    TForm form(application);
    TDirectoryListBox list(form);
    list.Left = 0, list.Top = 0, list.Width = 145, list.Height = 97;
    list.SetDirectory(deep);

    Fl_Window window(list.Width, list.Height);
    DirectoryListBoxView view(list);
    window.end();
    window.show();
    ASSERT_TRUE(WaitFor([&] { return window.shown() && window.visible(); }));
    window.wait_for_expose();
    Fl::flush();
    // A name of five letters is well over a few dozen pixels.
    EXPECT_GT(PixelsOnTheHighlight(window, view), 30);
    EXPECT_EQ(view.hposition() > 0, c.panned);
    window.hide();
  }
}

}  // namespace
