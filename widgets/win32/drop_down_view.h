#pragma once

#include <vector>

#include "core/text.h"
#include "widgets/win32/control_view.h"

class TDropDown;

/// Shows a TDropDown as a drop-down list (a COMBOBOX of CBS_DROPDOWNLIST): closed, as high as
/// its font makes it; opened, kDropDownCount entries high below it. The user's selection, by mouse
/// or keys, becomes the model's user action; selecting from code sends no notification, so it
/// raises nothing.
class DropDownView : public ControlView {
 public:
  /// The control, with style added to the drop-down list's.
  DropDownView(TDropDown& model, HWND parent, int id, DWORD style = 0);
  ~DropDownView() override;

  void Place(const ViewFonts& fonts) override;
  void Command(int code) override;

 protected:
  /// Sets the height of the closed control, its selection field, for the density just placed at.
  virtual void FitField();
  /// Makes the closed control height pixels high, by the height of its selection field.
  void SetClosedHeight(int height);

 private:
  /// Shows the model's entries, replacing them only when they differ, so that an open list stays
  /// open while the selection follows the user.
  void Mirror();
  /// The entry the control has selected; -1 for none.
  int Selected() const { return static_cast<int>(Send(CB_GETCURSEL)); }

  TDropDown& model_;
  std::vector<Text> shown_;
};
