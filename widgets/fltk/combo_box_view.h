#pragma once

#include "widgets/fltk/drop_down_view.h"

class TComboBox;

/// Shows a TComboBox as a drop-down list, which takes the focus even without entries.
class ComboBoxView : public DropDownView {
 public:
  explicit ComboBoxView(TComboBox& combo);

  int handle(int event) override;
};
