#include <gtest/gtest.h>

#include "core/analyser.h"
#include "platform/testing/test_prefix.h"

static std::vector<Text> Listed(Analyser& analyser, const Text& folder) {
  return analyser.ListSavegames(folder).Lines();
}

TEST(ListSavegames, KeepsOnlyExactGamEndingsInNameOrder) {
  TestPrefix prefix;
  for (const char* name : {"a.gam", "B.GAM", "c.Gam", "d.gam.bak", "e.gamx", "readme.txt", ".gam",
                           ".hidden.gam", "b.gam", "A.GAM", "c.gam", "gam"})
    prefix.AddFile(std::string("drive_c/S/") + name, "");
  prefix.AddFolder("drive_c/S/folder.gam");
  prefix.Start();
  Analyser analyser(nullptr);
  std::vector<Text> names = Listed(analyser, "C:\\S");
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], ".gam");
  EXPECT_EQ(names[1], ".hidden.gam");
  EXPECT_TRUE(SameIgnoringCase(names[2], "a.gam"));
  EXPECT_TRUE(SameIgnoringCase(names[3], "b.gam"));
  EXPECT_EQ(names[4], "c.gam");
  EXPECT_EQ(names[5], "folder.gam");
}

TEST(ListSavegames, KeepsTheFirstOfNamesEqualIgnoringCase) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/x.gam", "");
  prefix.AddFile("drive_c/S/X.GAM", "");
  LinuxPlatform& platform = prefix.Start();
  Analyser analyser(nullptr);
  std::vector<Text> yielded = platform.ListFolder("C:\\S\\*.*");
  std::erase_if(yielded, [](const Text& name) { return name.size() < 4; });
  EXPECT_EQ(Listed(analyser, "C:\\S"), std::vector<Text>{yielded.front()});
}

TEST(ListSavegames, SortsInTheWindowsNameOrder) {
  TestPrefix prefix;
  for (const char* name : {"game10.gam", "lastgame.gam", "game2.gam", "co-op.gam", "coop.gam",
                           "a_b.gam", "ab.gam", "\xC3\xA4.gam", "10.gam", "9.gam"})
    prefix.AddFile(std::string("drive_c/S/") + name, "");
  prefix.Start();
  Analyser analyser(nullptr);
  EXPECT_EQ(Listed(analyser, "C:\\S\\"),
            (std::vector<Text>{"10.gam", "9.gam", "\xE4.gam", "a_b.gam", "ab.gam", "coop.gam",
                               "co-op.gam", "game10.gam", "game2.gam", "lastgame.gam"}));
}

TEST(ListSavegames, SetsPrefixAndNameTableFolderEvenWhenNothingIsListed) {
  struct Case {
    Text folder;
    size_t count;
    Text prefix;
    Text nameTableDir;
  };
  const Case cases[] = {
      {"C:\\Games\\ANNO1602\\savegame", 1, "C:\\Games\\ANNO1602\\savegame\\",
       "C:\\Games\\ANNO1602"},
      {"C:\\", 1, "C:\\\\", "C:"},
      {"C:\\Missing", 0, "C:\\Missing\\", "C:"},
      {"C:\\Games\\ANNO1602\\Savegame\\", 1, "C:\\Games\\ANNO1602\\Savegame\\\\",
       "C:\\Games\\ANNO1602"},
      {"", 1, "C:\\Games\\", "C:"},  // the current folder
  };
  TestPrefix prefix;
  prefix.AddFile("drive_c/Games/ANNO1602/savegame/game01.gam", "");
  prefix.AddFile("drive_c/Games/top.gam", "");
  prefix.AddFile("drive_c/root.gam", "");
  prefix.Start("C:\\Games");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    Analyser analyser(nullptr);
    EXPECT_EQ(Listed(analyser, c.folder).size(), c.count);
    EXPECT_EQ(analyser.folderPrefix, c.prefix);
    EXPECT_EQ(analyser.nameTableDir, c.nameTableDir);
  }
}

// A window whose ShowFolder lists another folder nested, as its folder list's change does.
struct NestingView : FolderView {
  Analyser* analyser = nullptr;
  std::vector<Text> shown;
  void ShowFolder(const Text& folder) override {
    shown.push_back(folder);
    if (shown.size() == 1) analyser->ListSavegames("C:\\Other");
  }
};

TEST(ListSavegames, OutermostCallKeepsItsPrefix) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/Games/a.gam", "");
  prefix.AddFolder("drive_c/Other");
  prefix.Start();
  NestingView view;
  Analyser analyser(&view);
  view.analyser = &analyser;
  EXPECT_EQ(Listed(analyser, "C:\\Games"), std::vector<Text>{"a.gam"});
  EXPECT_EQ(view.shown, (std::vector<Text>{"C:\\Games", "C:\\Other"}));
  EXPECT_EQ(analyser.folderPrefix, "C:\\Games\\");
}

TEST(ListSavegames, FindsLastgameIgnoringCase) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/a.gam", "");
  prefix.AddFile("drive_c/S/LASTGAME.GAM", "");
  prefix.Start();
  Analyser analyser(nullptr);
  TStringList list = analyser.ListSavegames("C:\\S");
  int index = -1;
  EXPECT_TRUE(list.Find("lastgame.gam", index));
  EXPECT_EQ(list[index], "LASTGAME.GAM");
}
