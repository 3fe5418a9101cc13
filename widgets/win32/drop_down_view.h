#pragma once

#include <vector>

#include "core/text.h"
#include "widgets/win32/control_view.h"

/// A drop-down list (a COMBOBOX of CBS_DROPDOWNLIST) as the models' drop-down lists want it:
/// closed, as high as the model; opened, kDropDownCount entries high below it.
class DropDownView : public ControlView {
 public:
  void Place(const ViewFonts& fonts) override;

 protected:
  DropDownView(TControl& model, HWND parent, int id, DWORD style);
  /// Shows entries with the one at index selected (none for -1), replacing the entries only when
  /// they differ, so that an open list stays open while the selection follows the user.
  void Show(const std::vector<Text>& entries, int index);
  /// The entry the control has selected; -1 for none.
  int Selected() const { return static_cast<int>(Send(CB_GETCURSEL)); }

 private:
  std::vector<Text> shown_;
};
