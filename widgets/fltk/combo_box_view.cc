#include "widgets/fltk/combo_box_view.h"

#include <FL/Fl.H>

#include "widgets/tcombo_box.h"

ComboBoxView::ComboBoxView(TComboBox& combo) : DropDownView(combo) {}

int ComboBoxView::handle(int event) {
  // FLTK's drop-down list refuses the focus while it has no entries; this one is the window's
  // first control and takes it all the same.
  if ((event == FL_FOCUS || event == FL_UNFOCUS) && Model().Count() == 0) {
    redraw();
    return 1;
  }
  return DropDownView::handle(event);
}
