#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text.h"

/// One savegame's line in a name table.
struct NameTableEntry {
  int number;
  Text name;
};

/// Game.dat as the game writes it: the SPIELNAME object, one line per savegame, CRLF ends.
std::string NameTable(const std::vector<NameTableEntry>& entries);
/// A display name in Windows-1252 for savegame number; the seed picks where the names start.
Text DisplayName(uint64_t seed, int number);
/// The file name of numbered savegame number (0 to 99): game00.gam to game99.gam.
Text NumberedSavegameName(int number);
