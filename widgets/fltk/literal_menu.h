#pragma once

#include <string>
#include <vector>

#include <FL/Fl_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>

#include "core/text.h"
#include "widgets/tcombo_box.h"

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

/// What the key event being handled asks of a drop-down list.
enum class ListKeyAction { Ignore, Move, Open };

/// Reads the key event being handled: a key that moves the selection, with its typed letter,
/// or Alt+Down, Alt+Up or F4, which open and close the list.
ListKeyAction ListKeyOfEvent(ListKey& key, char& letter);

/// Opens the list of entries under control as Windows does: below it, above when the screen has
/// no room below, at most kDropDownCount entries high with a scroll bar, the entry at index
/// highlighted. Returns once it is closed: the entry the user picked, or -1.
int DropDown(Fl_Menu_& control, const std::vector<Text>& entries, int index);

/// A closed drop-down list that opens as DropDown opens it and hands keys, picks and the wheel
/// over the list to its model as user actions.
class DropDownView : public Fl_Choice {
 public:
  DropDownView(int x, int y, int w, int h);

  int handle(int event) override;

 protected:
  /// The model's entries and its selected entry, -1 for none.
  virtual std::vector<Text> Entries() const = 0;
  virtual int Selected() const = 0;
  /// The model's user actions.
  virtual void UserSelect(int index) = 0;
  virtual void UserKey(ListKey key, char letter) = 0;

 private:
  void Open();
};
