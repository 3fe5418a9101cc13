#include "widgets/fltk/drop_down_view.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "widgets/drop_down.h"
#include "widgets/fltk/drop_down_list.h"
#include "widgets/fltk/view_style.h"

DropDownView::DropDownView(TDropDown& model)
    : Fl_Choice(model.Left, model.Top, model.Width, model.Height), model_(model) {
  textfont(WindowFont(model.FontBold));
  textsize(WindowFontSize());
  callback([](Fl_Widget* self, void*) {
    auto* view = static_cast<DropDownView*>(self);
    view->model_.UserSelect(view->value());
  });
  model_.ViewChanged = [this] { Mirror(); };
  DropDownView::Mirror();  // a subclass shows what it adds once it is constructed
}

namespace {

// The width of Windows' drop-down button at 96 pixels per inch, a scroll bar's.
constexpr int kButtonWidth = 17;

}  // namespace

DropDownView::~DropDownView() { model_.ViewChanged = nullptr; }

int DropDownView::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() != FL_LEFT_MOUSE) return 1;
      take_focus();
      model_.UserDropDown();
      RunList();
      return 1;
    case FL_KEYBOARD: {
      ListKey key;
      char letter = 0;
      if (!ListKeyOfEvent(key, letter) || !model_.UserKey(key, letter)) break;
      RunList();
      return 1;
    }
    case FL_UNFOCUS:
      // A box that the selection's handling opens takes the focus, and closes the list, as
      // Windows closes it when its control loses the focus.
      model_.UserCloseUp();
      break;
    case FL_MOUSEWHEEL:
      // FLTK offers the wheel to the focused control first and then to every other; only the
      // one under the pointer takes it.
      if (!Fl::event_inside(this) || Fl::event_dy() == 0) return 0;
      model_.UserKey(Fl::event_dy() > 0 ? ListKey::Down : ListKey::Up, 0);
      return 1;
    default:
      break;
  }
  return Fl_Choice::handle(event);
}

void DropDownView::draw() {
  Fl_Choice::draw();
  // FLTK's button is at most 20 pixels wide, with an arrow a third of it; Windows scales its
  // button, a scroll bar's width, and its arrow with the density. At the design's density the
  // two agree, and FLTK's drawing stands.
  if (Scaled(kButtonWidth) == kButtonWidth) return;
  int dx = Fl::box_dx(FL_DOWN_BOX), dy = Fl::box_dy(FL_DOWN_BOX);
  int height = h() - 2 * dy;
  int width = std::min(height, Scaled(kButtonWidth));
  int left = x() + w() - width - dx, top = y() + dy;
  draw_box(FL_UP_BOX, left, top, width, height, color());
  int arrow = std::max(1, (width - Scaled(4)) / 3);
  int arrowLeft = left + (width - 2 * arrow - 1) / 2;
  int arrowTop = top + (height - arrow - 1) / 2;
  fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
  fl_polygon(arrowLeft, arrowTop, arrowLeft + arrow, arrowTop + arrow, arrowLeft + 2 * arrow,
             arrowTop);
}

void DropDownView::Mirror() {
  std::vector<std::string> labels;
  for (const Text& entry : model_.Items()) labels.push_back(LiteralLabel(entry));
  if (labels != labels_ || items_.empty()) {
    menu(nullptr);  // the menu must not point at items while they are rebuilt
    labels_ = std::move(labels);
    items_.assign(labels_.size() + 1, Fl_Menu_Item{});
    for (size_t i = 0; i < labels_.size(); ++i) items_[i].text = labels_[i].c_str();
    menu(items_.data());
  }
  int index = model_.ItemIndex();
  if (index >= 0 && index < static_cast<int>(labels_.size()))
    value(index);
  else
    value(static_cast<const Fl_Menu_Item*>(nullptr));
  redraw();
  HideClosedDropDown(model_);
}

void DropDownView::RunList() {
  if (model_.DroppedDown()) RunDropDown(*this, model_);
}
