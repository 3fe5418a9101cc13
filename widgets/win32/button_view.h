#pragma once

#include "widgets/win32/control_view.h"

class TButton;

/// Shows a TButton as a push BUTTON; its click is the model's.
class ButtonView : public ControlView {
 public:
  ButtonView(TButton& button, HWND parent, int id);
  ~ButtonView() override;

  void Command(int code) override;

 private:
  TButton& button_;
};
