#pragma once

#include "widgets/win32/drop_down_view.h"

class TDriveComboBox;

/// Shows a TDriveComboBox as an owner-drawn drop-down list: each drive's icon, its letter in
/// upper case with a colon, and its label, centred in a field as high as the model.
class DriveComboBoxView : public DropDownView {
 public:
  DriveComboBoxView(TDriveComboBox& drives, HWND parent, int id);

  void Place(const ViewFonts& fonts) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void FitField() override;

 private:
  const TDriveComboBox& drives_;
};
