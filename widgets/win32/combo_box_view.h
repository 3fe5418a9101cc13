#pragma once

#include "widgets/win32/drop_down_view.h"

class TComboBox;

/// Shows a TComboBox as a drop-down list; the user's selection, by mouse or keys, becomes the
/// model's user action. Selecting from code sends no notification, so it raises nothing.
class ComboBoxView : public DropDownView {
 public:
  ComboBoxView(TComboBox& combo, HWND parent, int id);
  ~ComboBoxView() override;

  void Command(int code) override;

 private:
  void Mirror();

  TComboBox& combo_;
};
