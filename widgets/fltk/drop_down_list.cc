#include "widgets/fltk/drop_down_list.h"

#include <algorithm>
#include <functional>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>

#include "widgets/fltk/view_style.h"

bool ListKeyOfEvent(ListKey& key, char& letter) {
  int state = Fl::event_state();
  int code = Fl::event_key();
  bool alt = (state & FL_ALT) && !(state & (FL_CTRL | FL_META));
  letter = 0;
  if ((alt && (code == FL_Down || code == FL_Up)) ||
      (code == FL_F + 4 && !(state & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)))) {
    key = ListKey::DropDown;
    return true;
  }
  if (state & (FL_CTRL | FL_ALT | FL_META)) return false;
  // A Windows list takes Left and Right as Up and Down.
  static constexpr std::pair<int, ListKey> kKeys[] = {
      {FL_Up, ListKey::Up},       {FL_Left, ListKey::Up},        {FL_Down, ListKey::Down},
      {FL_Right, ListKey::Down},  {FL_Page_Up, ListKey::PageUp}, {FL_Page_Down, ListKey::PageDown},
      {FL_Home, ListKey::Home},   {FL_End, ListKey::End},        {FL_Escape, ListKey::Escape},
      {FL_Enter, ListKey::Enter}, {FL_KP_Enter, ListKey::Enter}, {FL_Tab, ListKey::Tab},
  };
  for (const auto& [keyCode, listKey] : kKeys)
    if (code == keyCode) {
      key = listKey;
      return true;
    }
  letter = TypedCharacter();
  if (letter == 0) return false;
  key = ListKey::Letter;
  return true;
}

namespace {

// The open list's window: it holds the pointer and the keyboard while the list is open, shows
// the model's highlight and tells the model what the user does.
class DropDownWindow : public Fl_Menu_Window {
 public:
  DropDownWindow(int x, int y, int w, int h, TDropDown& model)
      : Fl_Menu_Window(x, y, w, h), list(0, 0, w, h, *this), model_(model) {
    end();
    set_override();
    set_menu_window();
  }

  int handle(int event) override {
    if (event == FL_PUSH && !Fl::event_inside(0, 0, w(), h())) {
      Act([this] { model_.UserCloseUp(); });  // a click elsewhere changes nothing
      return 1;
    }
    if (event == FL_KEYBOARD) {
      ListKey key;
      char letter = 0;
      if (ListKeyOfEvent(key, letter)) Act([&] { model_.UserKey(key, letter); });
      return 1;  // no key reaches the window below while the list is open
    }
    return Fl_Menu_Window::handle(event);
  }

  // Runs a user action on the model. Its handling may open a box of its own, which must take the
  // pointer and the keyboard meanwhile.
  void Act(const std::function<void()>& action) {
    Fl::grab(nullptr);
    action();
    if (model_.DroppedDown() && shown()) {
      Fl::grab(this);
      ShowHighlight();
    }
  }

  // Highlights the model's entry and scrolls it into sight as little as it must, as Windows does.
  void ShowHighlight() {
    int line = model_.Highlighted() + 1;
    if (line <= 0) return;
    if (list.value() != line) list.value(line);
    int rows = std::max(1, (list.h() - Fl::box_dh(list.box())) / list.LineHeight());
    if (line < list.topline())
      list.topline(line);
    else if (line >= list.topline() + rows)
      list.bottomline(line);
  }

  // The entries: the one under the pointer is highlighted, a click on it picks it, and the
  // scroll bar scrolls without picking.
  class Browser : public Fl_Hold_Browser {
   public:
    Browser(int x, int y, int w, int h, DropDownWindow& popup)
        : Fl_Hold_Browser(x, y, w, h), popup_(popup) {}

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
          if (int line = LineUnderPointer(); line > 0)
            popup_.Act([this, line] { popup_.model_.UserPick(line - 1); });
          return 1;
        default:
          break;
      }
      return Fl_Hold_Browser::handle(event);
    }

    int LineHeight() const { return item_height(item_first()); }

   private:
    bool OverScrollBar() const { return scrollbar.visible() && Fl::event_inside(&scrollbar); }

    int LineUnderPointer() {
      if (OverScrollBar() || !Fl::event_inside(this)) return 0;
      void* item = find_item(Fl::event_y());
      return item ? lineno(item) : 0;
    }

    void HighlightUnderPointer() {
      int line = LineUnderPointer();
      if (line > 0 && line != value()) {
        popup_.model_.UserHover(line - 1);
        value(line);
      }
    }

    DropDownWindow& popup_;
    bool scrolling_ = false;
  };

  bool Of(const TDropDown& model) const { return &model == &model_; }

  Browser list;

 private:
  TDropDown& model_;
};

// The one list open, if any: a list closes when its control loses the focus.
DropDownWindow* openList = nullptr;

}  // namespace

void HideClosedDropDown(const TDropDown& model) {
  if (openList && openList->Of(model) && !model.DroppedDown()) openList->hide();
}

void RunDropDown(Fl_Menu_& control, TDropDown& model) {
  Fl_Window* owner = control.window();
  if (!owner || !owner->shown()) {
    model.UserCloseUp();
    return;
  }
  std::vector<Text> entries = model.Items();
  Fl_Group* current = Fl_Group::current();
  Fl_Group::current(nullptr);  // a window of its own, not a child of whatever is being built
  DropDownWindow popup(0, 0, control.w(), 100, model);
  Fl_Group::current(current);
  auto& list = popup.list;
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

  int index = model.Highlighted();
  if (index >= 0 && index < count) {
    list.value(index + 1);
    list.topline(std::min(index + 1, count - rows + 1));  // a full page, the entry on top if it can
  }
  popup.show();
  DropDownWindow* outer = std::exchange(openList, &popup);
  // The browser settles the entries it shows when it draws, and reads them for the pointer.
  popup.wait_for_expose();
  Fl::flush();
  Fl::grab(popup);
  // The press that opened the list belongs to the control; what follows belongs to the list.
  Fl::pushed(nullptr);
  while (model.DroppedDown() && popup.shown() && owner->shown()) Fl::wait();
  Fl::grab(nullptr);
  popup.hide();
  openList = outer;
  model.UserCloseUp();
}
