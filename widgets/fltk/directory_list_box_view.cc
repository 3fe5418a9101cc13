#include "widgets/fltk/directory_list_box_view.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include "widgets/fltk/view_style.h"
#include "widgets/tdirectory_list_box.h"

namespace {

// The design's measures at 96 pixels per inch; the icons are drawn at the screen's scale.
constexpr int kIndent = 8;
constexpr int kIconWidth = 16;

// A small folder drawn in RGBA behind level steps of indentation, each of its pixels enlarged
// to the screen's scale, on an icon height pixels high; an open one for the chain from the root
// to the current folder, a closed one for the subfolders.
std::vector<uchar> FolderPixels(int level, bool open, int height) {
  static constexpr uchar kEdge[3] = {128, 96, 0};
  static constexpr uchar kFill[3] = {240, 200, 80};
  static constexpr uchar kFlap[3] = {255, 232, 150};
  int indent = Scaled(level * kIndent);
  int width = indent + Scaled(kIconWidth);
  std::vector<uchar> pixels(static_cast<size_t>(width * height * 4), 0);
  auto put = [&](int x, int y, const uchar* color) {
    for (int row = Scaled(y); row < Scaled(y + 1) && row < height; ++row)
      for (int column = indent + Scaled(x); column < indent + Scaled(x + 1); ++column) {
        uchar* p = &pixels[static_cast<size_t>((row * width + column) * 4)];
        p[0] = color[0], p[1] = color[1], p[2] = color[2], p[3] = 255;
      }
  };
  for (int y = 1; y <= 12; ++y)
    for (int x = 1; x <= 14; ++x) {
      bool tab = y <= 2 && x <= 6;
      if (!tab && y < 3) continue;
      bool border = x == 1 || x == 14 || y == 12 || y == 1 || (y == 3 && x >= 6);
      put(x, y, border ? kEdge : kFill);
    }
  if (open) {
    for (int y = 6; y <= 12; ++y) {
      int lean = (12 - y) / 2;  // the flap leans back towards its top
      int left = 1 + lean;
      int right = std::min(15, 13 + lean);
      for (int x = left; x <= right; ++x)
        put(x, y, y == 6 || y == 12 || x == left || x == right ? kEdge : kFlap);
    }
  }
  return pixels;
}

Fl_Image* FolderIcon(int level, bool open, int height) {
  // Keyed by the scale too: a test may set another one for its next window.
  static std::map<std::tuple<int, bool, int, int>, std::unique_ptr<Fl_Image>> icons;
  std::unique_ptr<Fl_Image>& icon = icons[{level, open, height, Scaled(kIconWidth)}];
  if (!icon) {
    std::vector<uchar> pixels = FolderPixels(level, open, height);
    Fl_RGB_Image borrowed(pixels.data(), Scaled(level * kIndent) + Scaled(kIconWidth), height, 4);
    icon.reset(borrowed.copy());  // the copy owns its pixels
  }
  return icon.get();
}

}  // namespace

DirectoryListBoxView::DirectoryListBoxView(TDirectoryListBox& list)
    : Fl_Hold_Browser(list.Left, list.Top, list.Width, list.Height), list_(list) {
  textfont(WindowFont(list.FontBold));
  textsize(WindowFontSize());
  list_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

DirectoryListBoxView::~DirectoryListBoxView() { list_.ViewChanged = nullptr; }

int DirectoryListBoxView::handle(int event) {
  // FLTK offers the wheel to the focused control first and then to every other; only the one
  // under the pointer takes it.
  if (event == FL_MOUSEWHEEL && !Fl::event_inside(this)) return 0;
  if (event == FL_PUSH) openOnRelease_ = Fl::event_clicks() > 0;
  if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    OpenHighlighted();
    return 1;
  }
  int handled = Fl_Hold_Browser::handle(event);
  // The folder opens once the double-click is over, so that the release does not highlight
  // whatever line of the new folder lies under the pointer.
  if (event == FL_RELEASE && openOnRelease_) {
    openOnRelease_ = false;
    Fl::event_is_click(0);  // a third click starts afresh instead of opening again
    OpenHighlighted();
  }
  return handled;
}

void DirectoryListBoxView::OpenHighlighted() {
  if (value() > 0) list_.UserOpen(value() - 1);
}

void DirectoryListBoxView::Mirror() {
  clear();
  for (const TFolderEntry& entry : list_.Entries()) {
    // "@." ends the format codes that a line starting with '@' would begin.
    add(("@." + DisplayText(entry.name)).c_str());
    // The browser adds 2 pixels to the icon's height, which makes the entry ItemHeight high.
    icon(size(), FolderIcon(entry.level, entry.open, list_.ItemHeight - 2));
  }
  int current = list_.ItemIndex() + 1;
  value(current);
  int rows = (h() - 4) / list_.ItemHeight;
  if (current > rows)
    bottomline(current);
  else
    topline(1);
}
