/*
 * Checks the table's exact bytes, then feeds full tables of 100 savegames to the name lookup
 * through a fake platform, and pins display names and file names by example.
 */
#include "savegen/name_table.h"

#include <gtest/gtest.h>

#include "naming/display_name.h"
#include "platform/testing/fake_platform.h"

TEST(NameTable, WritesSpielnameObjectWithCrLfLines) {
  EXPECT_EQ(NameTable({{0, "Merlin01"}, {12, "S\374d"}}),
            "Objekt: SPIELNAME\r\n"
            "Name: 0, \"Merlin01\", 1\r\n"
            "Name: 12, \"S\374d\", 1\r\n");
}

// Looked up as the program looks names up: by each savegame's file name, in the table's folder.
TEST(NameTable, EveryNumberedSavegameFindsItsOwnName) {
  for (uint64_t seed : {1u, 7u}) {
    std::vector<NameTableEntry> entries;
    for (int number = 0; number < 100; ++number)
      entries.push_back({number, DisplayName(seed, number)});
    std::string table = NameTable(entries);
    ASSERT_LE(table.size(), 4096u) << "the game reads no further";
    FakePlatform platform;
    platform.AddFile("C:\\Anno\\Game.dat", table);
    for (const NameTableEntry& entry : entries)
      EXPECT_EQ(SavegameDisplayName(platform, "C:\\Anno", NumberedSavegameName(entry.number)),
                entry.name)
          << entry.number;
  }
}

TEST(DisplayName, IsWindows1252AndDependsOnSeed) {
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, \xFC
  // would swallow the d.
  EXPECT_EQ(DisplayName(0, 1),
            "S\xFC"
            "dk\xFC"
            "ste");
  // Seed and number are simply added, so 1 + 0 and 0 + 1 pick the same name.
  EXPECT_EQ(DisplayName(1, 0), DisplayName(0, 1));
  EXPECT_EQ(DisplayName(0, 10), "Merlin01 2");
}

TEST(NumberedSavegameName, HasTwoDigits) {
  EXPECT_EQ(NumberedSavegameName(0), "game00.gam");
  EXPECT_EQ(NumberedSavegameName(7), "game07.gam");
  EXPECT_EQ(NumberedSavegameName(42), "game42.gam");
}
