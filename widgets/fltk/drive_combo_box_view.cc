#include "widgets/fltk/drive_combo_box_view.h"

#include "widgets/fltk/view_style.h"
#include "widgets/tdrive_combo_box.h"

DriveComboBoxView::DriveComboBoxView(TDriveComboBox& drives)
    : DropDownView(drives.Left, drives.Top, drives.Width, drives.Height), drives_(drives) {
  textfont(WindowFont(drives.FontBold));
  textsize(WindowFontSize());
  drives_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

DriveComboBoxView::~DriveComboBoxView() { drives_.ViewChanged = nullptr; }

std::vector<Text> DriveComboBoxView::Entries() const { return drives_.Items(); }

int DriveComboBoxView::Selected() const { return drives_.ItemIndex(); }

void DriveComboBoxView::UserSelect(int index) { drives_.UserSelect(index); }

void DriveComboBoxView::UserKey(ListKey key, char letter) { drives_.UserKey(key, letter); }

void DriveComboBoxView::Mirror() {
  menu_.Show(*this, drives_.Items(), drives_.ItemIndex());
  std::string hint = drives_.Hint();
  copy_tooltip(hint.empty() ? nullptr : hint.c_str());
}
