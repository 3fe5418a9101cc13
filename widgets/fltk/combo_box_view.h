#pragma once

#include <FL/Fl_Choice.H>

#include "widgets/fltk/literal_menu.h"

class TComboBox;

/// Shows a TComboBox as a drop-down list and turns the user's selection, by the pop-up list or
/// by the arrow keys, into its user action.
class ComboBoxView : public Fl_Choice {
 public:
  explicit ComboBoxView(TComboBox& combo);
  ~ComboBoxView() override;

  int handle(int event) override;

 private:
  void Mirror();

  TComboBox& combo_;
  LiteralMenu menu_;
};
