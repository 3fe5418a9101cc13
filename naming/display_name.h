#pragma once

#include <memory>

#include "core/text.h"

class InputFile;
class Platform;

/// The display name that the name table "Game.dat" in folder gives the savegame fileName, or
/// fileName.
Text SavegameDisplayName(Platform& platform, const Text& folder, const Text& fileName);
/// The text of the name table in file as the game reads it; the file is closed on return.
Text ReadNameTableText(std::unique_ptr<InputFile> file);
/// The display name that the name table's text table gives the savegame fileName, or fileName.
Text DisplayNameInTable(const Text& table, const Text& fileName);
