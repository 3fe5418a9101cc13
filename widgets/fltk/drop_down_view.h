#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_Item.H>

class TDropDown;

/// Shows a TDropDown as a closed drop-down list that opens as RunDropDown opens it, and hands
/// keys, clicks and the wheel over the list to its model as user actions.
class DropDownView : public Fl_Choice {
 public:
  explicit DropDownView(TDropDown& model);
  ~DropDownView() override;

  int handle(int event) override;
  void draw() override;

 protected:
  /// Shows the model's entries and its selection; called after every change of the model.
  virtual void Mirror();
  TDropDown& Model() const { return model_; }

 private:
  /// Shows the list while the model has it open.
  void RunList();

  TDropDown& model_;
  // The entries, shown exactly as given. Fl_Menu_::add() would read '/' as a submenu, '_' as a
  // divider and '|' as a separator, and merge equal entries; drawing would read '&' and '@'. An
  // own item array avoids all of that; FLTK does not copy it, so it lives here.
  std::vector<std::string> labels_;
  std::vector<Fl_Menu_Item> items_;
};
