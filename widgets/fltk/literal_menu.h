#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>

#include "core/text.h"

/// The entries of a drop-down list, shown exactly as given. Fl_Menu_::add() would read '/' as a
/// submenu, '_' as a divider and '|' as a separator, and merge equal entries; drawing would read
/// '&' and '@'. An own item array avoids all of that; FLTK does not copy it, so it lives here.
class LiteralMenu {
 public:
  /// Hands menu one entry per text and selects the entry at index, or none for -1.
  void Show(Fl_Menu_& menu, const std::vector<Text>& entries, int index);

 private:
  std::vector<std::string> labels_;
  std::vector<Fl_Menu_Item> items_;
};
