/*
 * Builds a name table's text and the display and file names that belong to savegame numbers.
 * Nothing here keeps state, so equal arguments give equal results.
 */
#include "savegen/name_table.h"

#include <array>
#include <cstdio>
#include <string_view>

std::string NameTable(const std::vector<NameTableEntry>& entries) {
  std::string table = "Objekt: SPIELNAME\r\n";
  for (const NameTableEntry& entry : entries)
    table += "Name: " + std::to_string(entry.number) + ", \"" + entry.name + "\", 1\r\n";
  return table;
}

// Windows-1252, in octal: 374 is u with diaeresis, 337 sharp s, 366 o and 304 A with diaeresis.
constexpr std::array<std::string_view, 10> kNames = {
    "Merlin01",       "S\374dk\374ste",     "Gro\337e Bucht", "Nordinsel", "Drei Felsen",
    "K\366nigshafen", "\304u\337ere Riffe", "Handelsweg 7",   "Erzberg",   "Letzte Runde"};

Text DisplayName(uint64_t seed, int number) {
  size_t index = (seed + static_cast<uint64_t>(number)) % kNames.size();
  Text name(kNames[index]);
  // Numbers 0 to 9 get the bare names; number 10 is round 1 and gets the suffix " 2", which tells
  // it apart from number 0.
  if (size_t round = static_cast<size_t>(number) / kNames.size(); round > 0)
    name += " " + std::to_string(round + 1);
  return name;
}

Text NumberedSavegameName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "game%02d.gam", number);
  return name;
}
