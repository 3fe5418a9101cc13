#include "widgets/win32/combo_box_view.h"

#include "widgets/tcombo_box.h"

ComboBoxView::ComboBoxView(TComboBox& combo, HWND parent, int id)
    : DropDownView(combo, parent, id, 0), combo_(combo) {
  combo_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

ComboBoxView::~ComboBoxView() { combo_.ViewChanged = nullptr; }

void ComboBoxView::Command(int code) {
  // A list closed without a pick may have moved its selection back: the model follows either.
  if ((code == CBN_SELCHANGE || code == CBN_CLOSEUP) && Selected() >= 0 &&
      Selected() != combo_.ItemIndex())
    combo_.UserSelect(Selected());
}

void ComboBoxView::Mirror() { Show(combo_.Items(), combo_.ItemIndex()); }
