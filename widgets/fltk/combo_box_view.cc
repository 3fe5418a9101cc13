#include "widgets/fltk/combo_box_view.h"

#include <FL/Fl.H>

#include "widgets/tcombo_box.h"
#include "widgets/fltk/view_style.h"

ComboBoxView::ComboBoxView(TComboBox& combo)
    : Fl_Choice(combo.Left, combo.Top, combo.Width, combo.Height), combo_(combo) {
  textfont(WindowFont(combo.FontBold));
  textsize(kWindowFontSize);
  callback(
      [](Fl_Widget*, void* view) {
        auto* self = static_cast<ComboBoxView*>(view);
        self->combo_.UserSelect(self->value());
      },
      this);
  combo_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

ComboBoxView::~ComboBoxView() { combo_.ViewChanged = nullptr; }

int ComboBoxView::handle(int event) {
  // FLTK's drop-down list refuses the focus while it has no entries; this one is the window's
  // first control and takes it all the same.
  if ((event == FL_FOCUS || event == FL_UNFOCUS) && combo_.Count() == 0) {
    redraw();
    return Fl::visible_focus();
  }
  // A closed drop-down list steps through its entries with the arrow keys; FLTK's would move
  // the focus instead.
  if (event == FL_KEYBOARD && !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
    int step = Fl::event_key() == FL_Down ? 1 : Fl::event_key() == FL_Up ? -1 : 0;
    if (step != 0) {
      int index = combo_.ItemIndex() + step;
      if (combo_.ItemIndex() < 0) index = 0;
      combo_.UserSelect(index);
      return 1;
    }
  }
  return Fl_Choice::handle(event);
}

void ComboBoxView::Mirror() { menu_.Show(*this, combo_.Items(), combo_.ItemIndex()); }
