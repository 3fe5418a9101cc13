#include "widgets/fltk/drop_down_list.h"

#include <algorithm>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_utf8.h>

#include "core/windows_1252.h"
#include "widgets/fltk/view_style.h"

// The Windows-1252 byte of the one printable character typed, or 0; entries are Windows-1252.
static char TypedCharacter() {
  const char* text = Fl::event_text();
  int length = Fl::event_length();
  if (length == 0) return 0;
  int used = 0;
  unsigned code = fl_utf8decode(text, text + length, &used);
  if (used != length) return 0;
  for (int byte = 0x20; byte <= 0xFF; ++byte)
    if (byte != 0x7F && Windows1252ToUnicode(static_cast<unsigned char>(byte)) == code)
      return static_cast<char>(byte);
  return 0;
}

ListKeyAction ListKeyOfEvent(ListKey& key, char& letter) {
  int state = Fl::event_state();
  int code = Fl::event_key();
  bool alt = (state & FL_ALT) && !(state & (FL_CTRL | FL_META));
  if ((alt && (code == FL_Down || code == FL_Up)) ||
      (code == FL_F + 4 && !(state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))))
    return ListKeyAction::Open;
  if (state & (FL_CTRL | FL_ALT | FL_META)) return ListKeyAction::Ignore;
  letter = 0;
  // A closed Windows list takes Left and Right as Up and Down.
  static constexpr std::pair<int, ListKey> kMoves[] = {
      {FL_Up, ListKey::Up},      {FL_Left, ListKey::Up},        {FL_Down, ListKey::Down},
      {FL_Right, ListKey::Down}, {FL_Page_Up, ListKey::PageUp}, {FL_Page_Down, ListKey::PageDown},
      {FL_Home, ListKey::Home},  {FL_End, ListKey::End},
  };
  for (const auto& [moveCode, move] : kMoves)
    if (code == moveCode) {
      key = move;
      return ListKeyAction::Move;
    }
  letter = TypedCharacter();
  if (letter == 0) return ListKeyAction::Ignore;
  key = ListKey::Letter;
  return ListKeyAction::Move;
}

namespace {

// The opened list: the entry under the pointer is highlighted, a click on it picks it, and the
// scroll bar scrolls without picking.
class DropDownBrowser : public Fl_Hold_Browser {
 public:
  DropDownBrowser(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}

  int handle(int event) override {
    switch (event) {
      case FL_LEAVE:
        return 1;
      case FL_PUSH:
        scrolling_ = OverScrollBar();
        if (scrolling_) break;
        HighlightUnderPointer();
        return 1;
      case FL_ENTER:  // taking it makes the pointer's further moves arrive
      case FL_MOVE:
      case FL_DRAG:
        if (scrolling_) break;
        HighlightUnderPointer();
        return 1;
      case FL_RELEASE:
        if (scrolling_) {
          scrolling_ = false;
          break;
        }
        if (LineUnderPointer() > 0) picked = value() - 1, closed = true;
        return 1;
      default:
        break;
    }
    return Fl_Hold_Browser::handle(event);
  }

  int LineHeight() const { return item_height(item_first()); }

  int picked = -1;
  bool closed = false;

 private:
  bool OverScrollBar() const { return scrollbar.visible() && Fl::event_inside(&scrollbar); }

  int LineUnderPointer() {
    if (OverScrollBar() || !Fl::event_inside(this)) return 0;
    void* item = find_item(Fl::event_y());
    return item ? lineno(item) : 0;
  }

  void HighlightUnderPointer() {
    int line = LineUnderPointer();
    if (line > 0 && line != value()) value(line);
  }

  bool scrolling_ = false;
};

// The window of the opened list; it holds the pointer and the keyboard while it is open.
class DropDownWindow : public Fl_Menu_Window {
 public:
  DropDownWindow(int x, int y, int w, int h, const std::vector<Text>& entries)
      : Fl_Menu_Window(x, y, w, h), list(0, 0, w, h), entries_(entries) {
    end();
    set_override();
    set_menu_window();
  }

  int handle(int event) override {
    if (event == FL_PUSH && !Fl::event_inside(0, 0, w(), h())) {
      list.closed = true;  // a click elsewhere closes the list and changes nothing
      return 1;
    }
    if (event == FL_KEYBOARD) {
      int code = Fl::event_key();
      ListKey key;
      char letter = 0;
      ListKeyAction action = ListKeyOfEvent(key, letter);
      if (code == FL_Escape) {
        list.closed = true;
      } else if (action == ListKeyAction::Open || code == FL_Enter || code == FL_KP_Enter ||
                 code == FL_Tab) {
        list.picked = list.value() - 1;
        list.closed = true;
      } else if (action == ListKeyAction::Move) {
        int line = ListKeyTarget(entries_, list.value() - 1, key, letter) + 1;
        if (line > 0) {
          list.value(line);
          list.display(line);
        }
      }
      return 1;  // no key reaches the window below while the list is open
    }
    return Fl_Menu_Window::handle(event);
  }

  DropDownBrowser list;

 private:
  const std::vector<Text>& entries_;
};

}  // namespace

int DropDown(Fl_Menu_& control, const std::vector<Text>& entries, int index) {
  Fl_Window* owner = control.window();
  if (entries.empty() || !owner || !owner->shown()) return -1;
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);  // a window of its own, not a child of whatever is being built
  DropDownWindow popup(0, 0, control.w(), 100, entries);
  Fl_Group::current(current);
  DropDownBrowser& list = popup.list;
  list.box(FL_BORDER_BOX);
  list.color(FL_BACKGROUND2_COLOR);
  list.textfont(control.textfont());
  list.textsize(control.textsize());
  list.has_scrollbar(Fl_Browser_::VERTICAL);
  // "@." ends the format codes that an entry starting with '@' would begin.
  for (const Text& entry : entries) list.add(("@." + DisplayText(entry)).c_str());

  int count = static_cast<int>(entries.size());
  int rows = count < kDropDownCount ? count : kDropDownCount;
  int height = rows * list.LineHeight() + Fl::box_dh(list.box());
  int left = owner->x_root() + control.x();
  int top = owner->y_root() + control.y();
  int screenX, screenY, screenW, screenH;
  Fl::screen_work_area(screenX, screenY, screenW, screenH, left, top);
  int below = top + control.h();
  bool fitsBelow = below + height <= screenY + screenH;
  bool roomAbove = top - height >= screenY;
  popup.resize(left, fitsBelow || !roomAbove ? below : top - height, control.w(), height);
  list.resize(0, 0, control.w(), height);

  if (index >= 0 && index < count) {
    list.value(index + 1);
    list.topline(std::min(index + 1, count - rows + 1));  // a full page, the entry on top if it can
  }
  popup.show();
  // The browser settles the entries it shows when it draws, and reads them for the pointer.
  popup.wait_for_expose();
  Fl::flush();
  Fl::grab(popup);
  // The press that opened the list belongs to the control; what follows belongs to the list.
  Fl::pushed(nullptr);
  while (!list.closed && popup.shown() && owner->shown()) Fl::wait();
  Fl::grab(nullptr);
  popup.hide();
  return list.picked;
}
