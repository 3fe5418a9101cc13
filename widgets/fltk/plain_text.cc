/*
 * Draws a stored string with fl_draw inside the widget's own bounds.
 */
#include "widgets/fltk/plain_text.h"

#include <utility>

#include <FL/fl_draw.H>

#include "widgets/fltk/view_style.h"

PlainText::PlainText(int x, int y, int w, int h, std::string text)
    : Fl_Widget(x, y, w, h), text_(std::move(text)) {}

void PlainText::draw() {
  fl_font(WindowFont(false), WindowFontSize());
  fl_color(FL_FOREGROUND_COLOR);
  // The final 0 keeps '@' from starting a symbol.
  fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP,
          nullptr, 0);
}
