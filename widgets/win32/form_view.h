#pragma once

#include <memory>
#include <vector>

#include "widgets/win32/control_view.h"
#include "widgets/win32/view_fonts.h"
#include "widgets/win32/windows_headers.h"

class TControl;
class TForm;

/// Shows a TForm as a top-level window with a native control for each of its controls, in tab
/// order. The first focus of a control after the window is shown becomes the form's activation,
/// the title bar's close button the form's closing; a change of the monitor's density scales
/// the form.
class FormView {
 public:
  explicit FormView(TForm& form);
  ~FormView();
  FormView(const FormView&) = delete;
  FormView& operator=(const FormView&) = delete;

  HWND Handle() const { return handle_; }
  /// The native control showing control; null for a control of another form.
  HWND Handle(const TControl& control) const;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  void Mirror();
  void Rescale(int pixelsPerInch, const RECT* suggested);
  void ControlFocused();
  void RestoreFocus();
  void MoveFocus(HWND target);
  ControlView* ViewOf(HWND control) const;

  TForm& form_;
  HWND handle_ = nullptr;
  int pixelsPerInch_;
  std::unique_ptr<ViewFonts> fonts_;
  std::vector<std::unique_ptr<ControlView>> views_;
  // The control that had the focus when the window was last left, to have it back on return.
  HWND focused_ = nullptr;
  // Whether the first focus after showing, the form's activation, is still awaited.
  bool awaitingFocus_ = true;
};
