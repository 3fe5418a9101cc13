#pragma once

#include "widgets/win32/control_view.h"

class TLabel;

/// Shows a TLabel as a STATIC control that sizes itself to its text, drawn as it is.
class LabelView : public ControlView {
 public:
  LabelView(TLabel& label, HWND parent, int id);
  ~LabelView() override;

  void Place(const ViewFonts& fonts) override;

 private:
  void Mirror();
  void Fit();

  TLabel& label_;
};
