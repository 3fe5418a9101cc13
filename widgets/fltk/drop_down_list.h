#pragma once

#include <FL/Fl_Menu_.H>

#include "widgets/drop_down.h"

/// Reads the key event being handled as a drop-down list takes it, with its typed letter;
/// false for a key the list does not know.
bool ListKeyOfEvent(ListKey& key, char& letter);

/// Shows model's open list under control as Windows does: below it, above when the screen has
/// no room below, at most kDropDownCount entries high with a scroll bar, the model's highlight
/// in sight. Hands the pointer and the keys to the model, and returns once the model has closed
/// the list.
void RunDropDown(Fl_Menu_& control, TDropDown& model);

/// Hides model's open list once the model has closed it, also while the list's loop waits for
/// what the user's action opened, such as an error box.
void HideClosedDropDown(const TDropDown& model);
