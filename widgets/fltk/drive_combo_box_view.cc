/*
 * Adds the model's hint, as a tooltip, to what DropDownView mirrors.
 */
#include "widgets/fltk/drive_combo_box_view.h"

#include <string>

#include "widgets/tdrive_combo_box.h"

DriveComboBoxView::DriveComboBoxView(TDriveComboBox& drives)
    : DropDownView(drives), drives_(drives) {
  // The base constructor runs only its own Mirror, so the first hint is set here.
  ShowHint();
}

void DriveComboBoxView::Mirror() {
  DropDownView::Mirror();
  ShowHint();
}

void DriveComboBoxView::ShowHint() {
  std::string hint = drives_.Hint();
  copy_tooltip(hint.empty() ? nullptr : hint.c_str());
}
