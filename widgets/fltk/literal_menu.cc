/*
 * Rebuilds a menu's item array only when its labels change, but sets the selection on each call.
 */
#include "widgets/fltk/literal_menu.h"

#include "widgets/fltk/view_style.h"

void LiteralMenu::Show(Fl_Menu_& menu, const std::vector<Text>& entries, int index) {
  std::vector<std::string> labels;
  for (const Text& entry : entries) labels.push_back(LiteralLabel(entry));
  if (labels != labels_ || items_.empty()) {
    menu.menu(nullptr);  // the menu must not point at items while they are rebuilt
    labels_ = std::move(labels);
    // The extra zeroed item ends the array for FLTK; without labels it alone makes an empty menu.
    items_.assign(labels_.size() + 1, Fl_Menu_Item{});
    for (size_t i = 0; i < labels_.size(); ++i) items_[i].text = labels_[i].c_str();
    menu.menu(items_.data());
  }
  if (index >= 0 && index < static_cast<int>(labels_.size()))
    menu.value(index);
  else
    menu.value(static_cast<const Fl_Menu_Item*>(nullptr));
  menu.redraw();
}
