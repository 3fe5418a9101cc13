#include "widgets/fltk/drive_combo_box_view.h"

#include "widgets/tdrive_combo_box.h"
#include "widgets/fltk/view_style.h"

DriveComboBoxView::DriveComboBoxView(TDriveComboBox& drives)
    : Fl_Choice(drives.Left, drives.Top, drives.Width, drives.Height), drives_(drives) {
  textfont(WindowFont(drives.FontBold));
  textsize(kWindowFontSize);
  callback(
      [](Fl_Widget*, void* view) {
        auto* self = static_cast<DriveComboBoxView*>(view);
        self->drives_.UserSelect(self->value());
      },
      this);
  drives_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

DriveComboBoxView::~DriveComboBoxView() { drives_.ViewChanged = nullptr; }

void DriveComboBoxView::Mirror() {
  std::vector<Text> entries;
  for (int i = 0; i < static_cast<int>(drives_.Drives().size()); ++i)
    entries.push_back(drives_.ItemText(i));
  menu_.Show(*this, entries, drives_.ItemIndex());
}
