#pragma once

#include "core/string_list.h"
#include "core/text.h"

class Platform;

/// A folder's savegames and where to find their files and their name table.
struct SavegameListing {
  /// The folder listed and a backslash: the empty folder text lists the current folder.
  Text folderPrefix;
  /// The folder that holds the name table: the parent of the folder listed.
  Text nameTableDir;
  /// The savegame file names, sorted in the user's name order without equal names.
  TStringList names;
};

/// The savegames of folder, its ".gam" and ".GAM" files.
SavegameListing ListSavegames(Platform& platform, const Text& folder);
