/*
 * Checks how a folder's listing is filtered by ending, ordered and freed of equal names, and which
 * folder texts come with it. A prefix on disk serves where the platform's real name order and
 * letter case matter, a counting fake where only the number of comparisons does. With the prefix,
 * files are added before Start and listed through the platform it provides.
 */
#include <gtest/gtest.h>

#include "core/file_name.h"
#include "location/savegame_list.h"
#include "platform/platform.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/test_prefix.h"

static std::vector<Text> Listed(Platform& platform, const Text& folder) {
  return ListSavegames(platform, folder).names.Lines();
}

TEST(ListSavegames, KeepsOnlyExactGamEndingsInNameOrder) {
  TestPrefix prefix;
  for (const char* name : {"a.gam", "B.GAM", "c.Gam", "d.gam.bak", "e.gamx", "readme.txt", ".gam",
                           ".hidden.gam", "b.gam", "A.GAM", "c.gam", "gam"})
    prefix.AddFile(std::string("drive_c/S/") + name, "");
  // The filter looks at names alone, so a folder with the right ending stays in the list.
  prefix.AddFolder("drive_c/S/folder.gam");
  prefix.Start();
  std::vector<Text> names = Listed(prefix.platform(), "C:\\S");
  // Eight names have an exact ending; "c.Gam" has neither form and "gam" is too short. Two pairs
  // differ only in case and fall together, which leaves six.
  ASSERT_EQ(names.size(), 6u);
  EXPECT_EQ(names[0], ".gam");
  EXPECT_EQ(names[1], ".hidden.gam");
  // Which spelling of a pair survives depends on the order in which the folder yields them, so
  // only equality ignoring case is checked.
  EXPECT_TRUE(SameFileName(names[2], "a.gam"));
  EXPECT_TRUE(SameFileName(names[3], "b.gam"));
  EXPECT_EQ(names[4], "c.gam");
  EXPECT_EQ(names[5], "folder.gam");
}

TEST(ListSavegames, KeepsTheFirstOfNamesEqualIgnoringCase) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/x.gam", "");
  prefix.AddFile("drive_c/S/X.GAM", "");
  LinuxPlatform& platform = prefix.Start();
  // The order in which the disk yields the two files is not fixed, so the expected name is taken
  // from a raw listing of the same folder.
  std::vector<Text> yielded = platform.ListFolder("C:\\S\\*.*");
  // Entries such as "." and ".." must not stand at the front, where the first savegame is
  // expected.
  std::erase_if(yielded, [](const Text& name) { return name.size() < 4; });
  EXPECT_EQ(Listed(prefix.platform(), "C:\\S"), std::vector<Text>{yielded.front()});
}

// Building the name comparison costs a short run more than reading a savegame; a folder of one
// savegame has nothing to order.
TEST(ListSavegames, ComparesNamesOnlyWhenThereIsMoreThanOne) {
  // Counts both ways of ordering names in one number: the sort keys, by which the listing is
  // sorted, and the direct comparison, which is handed to the name list.
  class CountingPlatform : public FakePlatform {
   public:
    using FakePlatform::FakePlatform;
    int CompareNames(const Text& a, const Text& b) override {
      ++comparisons;
      return FakePlatform::CompareNames(a, b);
    }
    std::string NameSortKey(const Text& name) override {
      ++comparisons;
      return FakePlatform::NameSortKey(name);
    }
    int comparisons = 0;
  };
  CountingPlatform platform;
  for (const char* file : {"C:\\One\\game01.gam", "C:\\One\\readme.txt", "C:\\One\\Game.dat",
                           "C:\\Two\\b.gam", "C:\\Two\\a.gam"})
    platform.AddFile(file, "");
  EXPECT_EQ(ListSavegames(platform, "C:\\One").names.Lines(), std::vector<Text>{"game01.gam"});
  // The folder holds three files but one savegame, so a count of zero also shows that the filter
  // runs before any key is built.
  EXPECT_EQ(platform.comparisons, 0);
  EXPECT_EQ(ListSavegames(platform, "C:\\Two").names.Lines(),
            (std::vector<Text>{"a.gam", "b.gam"}));
  EXPECT_GT(platform.comparisons, 0);
}

TEST(ListSavegames, SortsInTheWindowsNameOrder) {
  TestPrefix prefix;
  // Digits compare one by one, so "10.gam" comes before "9.gam" and "game10.gam" before
  // "game2.gam". The hyphen hardly counts: "co-op.gam" follows directly on "coop.gam". The name
  // written to disk as the UTF-8 bytes C3 A4 is listed as the single byte E4.
  for (const char* name : {"game10.gam", "lastgame.gam", "game2.gam", "co-op.gam", "coop.gam",
                           "a_b.gam", "ab.gam", "\xC3\xA4.gam", "10.gam", "9.gam"})
    prefix.AddFile(std::string("drive_c/S/") + name, "");
  prefix.Start();
  EXPECT_EQ(Listed(prefix.platform(), "C:\\S\\"),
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
  // Both texts are made from the folder's text, so a missing folder has them too. The prefix gains
  // a backslash even after an existing one, as in "C:\\", while the parent is cut only after
  // trailing backslashes are dropped.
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
    SavegameListing listing = ListSavegames(prefix.platform(), c.folder);
    EXPECT_EQ(listing.names.Count(), static_cast<int>(c.count));
    EXPECT_EQ(listing.folderPrefix, c.prefix);
    EXPECT_EQ(listing.nameTableDir, c.nameTableDir);
  }
}

TEST(ListSavegames, FindsLastgameIgnoringCase) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/a.gam", "");
  prefix.AddFile("drive_c/S/LASTGAME.GAM", "");
  prefix.Start();
  // The list is given a comparison that refers to the platform, so the prefix has to outlive it.
  TStringList list = ListSavegames(prefix.platform(), "C:\\S").names;
  int index = -1;
  EXPECT_TRUE(list.Find("lastgame.gam", index));
  EXPECT_EQ(list[index], "LASTGAME.GAM");
}
