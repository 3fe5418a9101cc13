/*
 * Ties an FLTK button to its model both ways: a click calls UserClick, and ViewChanged copies the
 * caption into the label.
 */
#include "widgets/fltk/button_view.h"

#include "widgets/fltk/view_style.h"
#include "widgets/tbutton.h"

ButtonView::ButtonView(TButton& button)
    : Fl_Button(button.Left, button.Top, button.Width, button.Height), button_(button) {
  labelfont(WindowFont(button.FontBold));
  labelsize(WindowFontSize());
  callback([](Fl_Widget*, void* view) { static_cast<ButtonView*>(view)->button_.UserClick(); },
           this);
  button_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

// The hook captures this view, so it must not outlive it.
ButtonView::~ButtonView() { button_.ViewChanged = nullptr; }

void ButtonView::Mirror() { copy_label(LiteralLabel(button_.Caption).c_str()); }
