#pragma once

#include <vector>

#include <FL/Fl_Menu_.H>

#include "core/text.h"
#include "widgets/drop_down.h"

/// What the key event being handled asks of a drop-down list.
enum class ListKeyAction { Ignore, Move, Open };

/// Reads the key event being handled: a key that moves the selection, with its typed letter,
/// or Alt+Down, Alt+Up or F4, which open and close the list.
ListKeyAction ListKeyOfEvent(ListKey& key, char& letter);

/// Opens the list of entries under control as Windows does: below it, above when the screen has
/// no room below, at most kDropDownCount entries high with a scroll bar, the entry at index
/// highlighted. Returns once it is closed: the entry the user picked, or -1.
int DropDown(Fl_Menu_& control, const std::vector<Text>& entries, int index);
