#include "widgets/fltk/label_view.h"

#include <FL/fl_draw.H>

#include "widgets/fltk/view_style.h"
#include "widgets/tlabel.h"

LabelView::LabelView(TLabel& label)
    : Fl_Widget(label.Left, label.Top, label.Width, label.Height), label_(label) {
  box(FL_NO_BOX);
  labelfont(WindowFont(label.FontBold));
  labelsize(WindowFontSize());
  label_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

LabelView::~LabelView() { label_.ViewChanged = nullptr; }

void LabelView::Mirror() {
  // The label grows or shrinks with its text; the parent redraws what it no longer covers.
  fl_font(labelfont(), labelsize());
  std::string text = DisplayText(label_.Caption());
  int width = static_cast<int>(fl_width(text.c_str()) + 0.5);
  if (parent()) parent()->damage(FL_DAMAGE_ALL, x(), y(), w(), h());
  size(width, fl_height());
  redraw();
}

void LabelView::draw() {
  // Drawn as plain text: a display name may hold '&' or '@', which a widget label would read.
  if (parent()) fl_push_clip(x(), y(), w(), h());
  fl_font(labelfont(), labelsize());
  fl_color(labelcolor());
  std::string text = DisplayText(label_.Caption());
  fl_draw(text.c_str(), x(), y() + fl_height() - fl_descent());
  if (parent()) fl_pop_clip();
}
