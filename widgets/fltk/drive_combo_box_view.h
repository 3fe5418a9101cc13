#pragma once

#include <FL/Fl_Choice.H>

#include "widgets/fltk/literal_menu.h"

class TDriveComboBox;

/// Shows a TDriveComboBox and turns the user's pick of a drive into its user action.
class DriveComboBoxView : public Fl_Choice {
 public:
  explicit DriveComboBoxView(TDriveComboBox& drives);
  ~DriveComboBoxView() override;

 private:
  void Mirror();

  TDriveComboBox& drives_;
  LiteralMenu menu_;
};
