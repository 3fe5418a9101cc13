#include "widgets/fltk/combo_box_view.h"

#include <FL/Fl.H>

#include "widgets/fltk/view_style.h"
#include "widgets/tcombo_box.h"

ComboBoxView::ComboBoxView(TComboBox& combo)
    : DropDownView(combo.Left, combo.Top, combo.Width, combo.Height), combo_(combo) {
  textfont(WindowFont(combo.FontBold));
  textsize(WindowFontSize());
  combo_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

ComboBoxView::~ComboBoxView() { combo_.ViewChanged = nullptr; }

int ComboBoxView::handle(int event) {
  // FLTK's drop-down list refuses the focus while it has no entries; this one is the window's
  // first control and takes it all the same.
  if ((event == FL_FOCUS || event == FL_UNFOCUS) && combo_.Count() == 0) {
    redraw();
    return 1;
  }
  return DropDownView::handle(event);
}

std::vector<Text> ComboBoxView::Entries() const { return combo_.Items(); }

int ComboBoxView::Selected() const { return combo_.ItemIndex(); }

void ComboBoxView::UserSelect(int index) { combo_.UserSelect(index); }

void ComboBoxView::UserKey(ListKey key, char letter) { combo_.UserKey(key, letter); }

void ComboBoxView::Mirror() { menu_.Show(*this, combo_.Items(), combo_.ItemIndex()); }
