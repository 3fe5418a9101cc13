#pragma once

#include "widgets/fltk/literal_menu.h"

class TComboBox;

/// Shows a TComboBox as a drop-down list and turns the user's picks and keys into its user
/// actions.
class ComboBoxView : public DropDownView {
 public:
  explicit ComboBoxView(TComboBox& combo);
  ~ComboBoxView() override;

  int handle(int event) override;

 protected:
  std::vector<Text> Entries() const override;
  int Selected() const override;
  void UserSelect(int index) override;
  void UserKey(ListKey key, char letter) override;

 private:
  void Mirror();

  TComboBox& combo_;
  LiteralMenu menu_;
};
