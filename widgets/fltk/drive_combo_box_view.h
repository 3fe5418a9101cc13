#pragma once

#include "widgets/fltk/drop_down_view.h"

class TDriveComboBox;

/// Shows a TDriveComboBox as a drop-down list with its hint as its tooltip.
class DriveComboBoxView : public DropDownView {
 public:
  explicit DriveComboBoxView(TDriveComboBox& drives);

 protected:
  void Mirror() override;

 private:
  void ShowHint();

  TDriveComboBox& drives_;
};
