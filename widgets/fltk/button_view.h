#pragma once

#include <string>

#include <FL/Fl_Button.H>

class TButton;

/// Shows a TButton and turns clicks into its user action.
class ButtonView : public Fl_Button {
 public:
  explicit ButtonView(TButton& button);
  ~ButtonView() override;

 private:
  void Mirror();

  TButton& button_;
};
