/*
 * Tests the analyser against folders and files made in a test prefix: a listing nested inside
 * another, the default folder with its name table, and a file too large for the memory allowed.
 * The listing comes first in each test, because it sets the folders that the later calls read.
 */
#include "window/analyser.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/address_limit.h"
#include "platform/testing/test_prefix.h"
#include "savegen/chunks.h"

// A window whose ShowFolder lists another folder nested, as its folder list's change does.
struct NestingView : FolderView {
  Analyser* analyser = nullptr;
  std::vector<Text> shown;
  void ShowFolder(const Text& folder) override {
    shown.push_back(folder);
    // Only the first call nests; without the check each nested listing would start another.
    if (shown.size() == 1) analyser->ListSavegames("C:\\Other");
  }
};

TEST(Analyser, OutermostListingKeepsItsPrefix) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/Games/a.gam", "");
  prefix.AddFolder("drive_c/Other");
  NestingView view;
  Analyser analyser(&view, prefix.Start(), prefix.dialogs);
  view.analyser = &analyser;
  EXPECT_EQ(analyser.ListSavegames("C:\\Games").Lines(), std::vector<Text>{"a.gam"});
  EXPECT_EQ(view.shown, (std::vector<Text>{"C:\\Games", "C:\\Other"}));
  // The nested listing of C:\Other finishes first, and the outer one then overwrites the prefix it
  // set.
  EXPECT_EQ(analyser.folderPrefix, "C:\\Games\\");
}

TEST(Analyser, ListsTheDefaultFolderAndReportsItsSavegames) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/Games/ANNO1602/savegame/game01.gam", "");
  prefix.AddFile("drive_c/Games/ANNO1602/Game.dat", "SPIELNAME 1, \"Erste Insel\"");
  prefix.WriteGameKey("\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\"");
  // With no window, the listing skips ShowFolder.
  Analyser analyser(nullptr, prefix.Start(), prefix.dialogs);
  EXPECT_EQ(analyser.ListDefaultSavegames().Lines(), std::vector<Text>{"game01.gam"});
  EXPECT_EQ(analyser.folderPrefix, "C:\\Games\\ANNO1602\\savegame\\");
  EXPECT_EQ(analyser.SavegameDisplayName("game01.gam"), "Erste Insel");
  EXPECT_EQ(analyser.AnalyseSavegame("game01.gam").Lines(),
            std::vector<Text>{"Anzahl Erzminen: 0"});
}

// The window's report of a savegame that finds no room is that of a file not read, and the next
// savegame is counted.
TEST(Analyser, ASavegameThatFindsNoRoomIsNotRead) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/s/crowded.gam", Island({2401}));
  // The file grows to 40 MiB, more than the 24 MiB limit below.
  std::filesystem::resize_file(prefix.Path("drive_c/s/crowded.gam"), 40 << 20);
  prefix.AddFile("drive_c/s/small.gam", Island({2401, 2403}));
  std::optional<std::string> reports = UnderAddressLimit(24 << 20, [&] {
    Analyser analyser(nullptr, prefix.Start(), prefix.dialogs);
    analyser.ListSavegames("C:\\s");
    // The same analyser reads both files in this order, so the second report shows that the
    // failure does not carry over.
    return analyser.AnalyseSavegame("crowded.gam")[0] + "\n" +
           analyser.AnalyseSavegame("small.gam")[0];
  });
  ASSERT_TRUE(reports);
  EXPECT_EQ(*reports, "Cannot read file\nAnzahl Erzminen: 2");
}
