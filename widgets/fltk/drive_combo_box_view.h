#pragma once

#include "widgets/fltk/literal_menu.h"

class TDriveComboBox;

/// Shows a TDriveComboBox, its hint as its tooltip, and turns the
/// user's picks and keys into its user actions.
class DriveComboBoxView : public DropDownView {
 public:
  explicit DriveComboBoxView(TDriveComboBox& drives);
  ~DriveComboBoxView() override;

 protected:
  std::vector<Text> Entries() const override;
  int Selected() const override;
  void UserSelect(int index) override;
  void UserKey(ListKey key, char letter) override;

 private:
  void Mirror();

  TDriveComboBox& drives_;
  LiteralMenu menu_;
};
