#include "widgets/fltk/directory_list_box_view.h"

#include <FL/Fl.H>

#include <algorithm>

#include "widgets/fltk/icon_image.h"
#include "widgets/fltk/view_style.h"
#include "widgets/icons.h"
#include "widgets/tdirectory_list_box.h"

namespace {

// The design's step of indentation at 96 pixels per inch.
constexpr int kIndent = 8;

}  // namespace

DirectoryListBoxView::DirectoryListBoxView(TDirectoryListBox& list)
    : Fl_Hold_Browser(list.Left, list.Top, list.Width, list.Height), list_(list) {
  textfont(WindowFont(list.FontBold));
  textsize(WindowFontSize());
  // As the Windows list: no scroll bar across, which would cover the bottom row, the current
  // folder's when the list is scrolled down to it.
  has_scrollbar(VERTICAL);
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
    icon(size(), IconImage(ListFolderIcon(entry.open), Scaled(entry.level * kIndent),
                           list_.ItemHeight - 2));
  }
  int current = list_.ItemIndex() + 1;
  value(current);
  int rows = (h() - 4) / list_.ItemHeight;
  if (current > rows)
    bottomline(current);
  else
    topline(1);
  ShowCurrentAcross(current, rows);
}

// A deep folder's indentation alone can be wider than the list: the list pans so that the end of
// the current folder's name shows, but never beyond its icon, as a user scrolling there would.
void DirectoryListBoxView::ShowCurrentAcross(int line, int rows) {
  if (line <= 0) return hposition(0);
  int indent = Scaled(list_.Entries()[static_cast<size_t>(line - 1)].level * kIndent);
  int x, y, across, down;
  bbox(x, y, across, down);
  // The scroll bar appears only when the list is next drawn.
  if (size() > rows && !scrollbar.visible())
    across -= scrollbar_size() ? scrollbar_size() : Fl::scrollbar_size();
  hposition(std::clamp(item_width(find_line(line)) - across, 0, indent));
}
