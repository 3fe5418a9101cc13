/*
 * Builds a small Wine prefix in a fresh temporary folder for each test and maps paths both ways
 * between Windows and the host. The drive links are read once, when the prefix is made, but names
 * are looked up at each ToHost call, so a test may change folders afterwards and expect the next
 * answer to show it. The second fixture asks one folder through one prefix object, whose index
 * lives across the calls.
 */
#include "platform/linux/wine_prefix.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/file_name.h"

namespace fs = std::filesystem;

class WinePrefixTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-wine-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so pattern must be a writable string.
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "dosdevices");
    fs::create_directories(root_ / "drive_c" / "Games" / "SAVEGAME");
    fs::create_symlink("../drive_c", root_ / "dosdevices" / "c:");
    fs::create_symlink("/", root_ / "dosdevices" / "z:");
    // The target need not exist: read_symlink gives the link's own text, so E: still counts as a
    // drive.
    fs::create_symlink("../missing", root_ / "dosdevices" / "e:");
    fs::create_symlink("/dev/null", root_ / "dosdevices" / "com1");
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(WinePrefixTest, EachTwoLetterLinkIsADrive) {
  WinePrefix prefix = WinePrefix::FromFolder(root_.string());
  ASSERT_EQ(prefix.Drives().size(), 3u);
  EXPECT_EQ(prefix.Drives()[0].letter, 'C');
  EXPECT_EQ(prefix.Drives()[0].hostFolder, (root_ / "drive_c").string());
  EXPECT_EQ(prefix.Drives()[1].letter, 'E');
  EXPECT_EQ(prefix.Drives()[2].hostFolder, "/");
  EXPECT_EQ(prefix.FindDrive('e'), &prefix.Drives()[1]);
  EXPECT_EQ(prefix.FindDrive('D'), nullptr);
}

TEST_F(WinePrefixTest, MapsPathsExactlyFirstThenIgnoringCase) {
  WinePrefix prefix = WinePrefix::FromFolder(root_.string());
  std::string c = (root_ / "drive_c").string();
  EXPECT_EQ(prefix.ToHost("C:\\Games\\SAVEGAME"), c + "/Games/SAVEGAME");
  EXPECT_EQ(prefix.ToHost("C:\\games\\savegame"), c + "/Games/SAVEGAME");
  // No entry matches new, so it stays as asked behind the matched Games: a file yet to be created
  // gets a host path too.
  EXPECT_EQ(prefix.ToHost("C:\\GAMES\\new"), c + "/Games/new");
  EXPECT_EQ(prefix.ToHost("C:\\"), c);
  EXPECT_EQ(prefix.ToHost("D:\\x"), std::nullopt);
  // The length is given because a plain C string would end at the zero.
  EXPECT_EQ(prefix.ToHost(Text("C:\\a\0b", 6)), std::nullopt);
  // With Games and games side by side the exact name wins, and the index is not asked.
  fs::create_directories(root_ / "drive_c" / "games");
  EXPECT_EQ(prefix.ToHost("C:\\games\\x"), c + "/games/x");
}

TEST_F(WinePrefixTest, MapsHostPathsThroughTheLongestDrive) {
  WinePrefix prefix = WinePrefix::FromFolder(root_.string());
  EXPECT_EQ(prefix.ToWindows((root_ / "drive_c" / "Games").string()), "C:\\Games");
  // Path and drive folders are both made canonical, so the way through the c: link ends in
  // drive_c, which is deeper than the root of Z: and wins.
  EXPECT_EQ(prefix.ToWindows((root_ / "dosdevices" / "c:" / "Games").string()), "C:\\Games");
  EXPECT_EQ(prefix.ToWindows((root_ / "drive_c").string()), "C:\\");
  EXPECT_EQ(prefix.ToWindows("/usr/share"), "Z:\\usr\\share");
  EXPECT_EQ(WinePrefix::HostRootOnly().ToWindows("/"), "Z:\\");
}

TEST_F(WinePrefixTest, RefusesNamesNoWindowsFileHolds) {
  WinePrefix prefix = WinePrefix::FromFolder(root_.string());
  for (const char* name : {"?", "a*", "a<b", "a>b", "a|b", "a\"b", "a\tb", "a/b"}) {
    // Except for a/b, whose folder a does not exist, the host really holds the file: the name is
    // refused, not merely missing.
    std::ofstream(root_ / "drive_c" / name) << "x";
    EXPECT_EQ(prefix.ToHost(Text("C:\\") + name), std::nullopt) << name;
    EXPECT_EQ(prefix.ToHost(Text("C:\\") + name + "\\x"), std::nullopt) << name;
  }
}

// A folder's entries are read once and kept while the folder is unchanged. Settle waits until a
// folder changed on a disk with fine timestamps is old enough for its entries to be kept, so that
// what follows is asked of kept entries; every change after it must still be seen.
class FolderIndexTest : public WinePrefixTest {
 protected:
  void SetUp() override {
    WinePrefixTest::SetUp();
    prefix_ = WinePrefix::FromFolder(root_.string());
  }
  fs::path Folder() const { return root_ / "drive_c" / "Games" / "SAVEGAME"; }
  void Touch(const std::string& name) { std::ofstream(Folder() / name) << name; }
  static void Settle() { std::this_thread::sleep_for(std::chrono::milliseconds(120)); }
  // The host name that name reaches in the folder.
  std::optional<std::string> Find(const char* name) {
    std::optional<std::string> host = prefix_.ToHost(Text("C:\\Games\\SAVEGAME\\") + name);
    if (!host) return std::nullopt;
    return fs::path(*host).filename().string();
  }

  WinePrefix prefix_;
};

TEST_F(FolderIndexTest, SeesEntriesAddedRenamedAndRemoved) {
  Touch("Spiel.gam");
  Settle();
  EXPECT_EQ(Find("SPIEL.GAM"), "Spiel.gam");
  EXPECT_EQ(Find("GAME.DAT"), "GAME.DAT");
  Touch("Game.dat");
  EXPECT_EQ(Find("GAME.DAT"), "Game.dat");
  Settle();
  EXPECT_EQ(Find("GAME.DAT"), "Game.dat");
  fs::rename(Folder() / "Spiel.gam", Folder() / "SPIEL.gam");
  EXPECT_EQ(Find("spiel.gam"), "SPIEL.gam");
  Settle();
  EXPECT_EQ(Find("spiel.gam"), "SPIEL.gam");
  fs::remove(Folder() / "SPIEL.gam");
  EXPECT_EQ(Find("spiel.gam"), "spiel.gam");
}

// Changes within one tick of the clock leave the folder's time as it was: a folder read so soon
// after a change is read again the next time.
TEST_F(FolderIndexTest, SeesChangesRightAfterAReading) {
  for (int round = 0; round < 20; ++round) {
    std::string name = "Game" + std::to_string(round) + ".dat";
    // Asked before the file exists, the folder is read without it; Touch follows with no Settle
    // between, so entries kept from that reading would miss the new name.
    Text asked = FileNameKey(name);
    EXPECT_EQ(Find(asked.c_str()), asked);
    Touch(name);
    EXPECT_EQ(Find(asked.c_str()), name);
  }
}

TEST_F(FolderIndexTest, SeesAFolderReplaced) {
  Touch("Old.gam");
  Settle();
  EXPECT_EQ(Find("OLD.GAM"), "Old.gam");
  // Same path, another folder: an answer from the old entries would still turn OLD.GAM into
  // Old.gam.
  fs::remove_all(Folder());
  fs::create_directories(Folder());
  Touch("New.gam");
  EXPECT_EQ(Find("NEW.GAM"), "New.gam");
  EXPECT_EQ(Find("OLD.GAM"), "OLD.GAM");
}
