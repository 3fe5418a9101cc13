#pragma once

#include "widgets/win32/control_view.h"

class TButton;

/// Shows a TButton as a push BUTTON; its click is the model's. While it has the focus it is the
/// window's default button, so that Enter clicks it as the space bar does.
class ButtonView : public ControlView {
 public:
  ButtonView(TButton& button, HWND parent, int id);
  ~ButtonView() override;

  void Command(int code) override;

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  TButton& button_;
};
