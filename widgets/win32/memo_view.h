#pragma once

#include "widgets/win32/control_view.h"

class TMemo;

/// Shows a TMemo as a multi-line EDIT that wraps its lines and has no scroll bars. Tab leaves it
/// as it leaves every other control, and Escape does nothing.
class MemoView : public ControlView {
 public:
  MemoView(TMemo& memo, HWND parent, int id);
  ~MemoView() override;

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Mirror();

  TMemo& memo_;
};
