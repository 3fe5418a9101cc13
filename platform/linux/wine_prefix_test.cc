#include "platform/linux/wine_prefix.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(FullWindowsPath, ResolvesAgainstTheCurrentFolder) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\Games\\", "C:\\Games"},
      {"c:\\a\\.\\b\\..\\c", "C:\\a\\c"},
      {"\\anno1602\\savegame", "D:\\anno1602\\savegame"},
      {"savegame", "D:\\Work\\savegame"},
      {"D:", "D:\\Work"},
      {"C:", "C:\\"},
      {"C:/x//y/", "C:\\x\\y"},
      {"C:\\..\\..", "C:\\"},
      {"\\\\server\\share", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FullWindowsPath(c.path, "D:\\Work"), c.expected) << c.path;
}

class WinePrefixTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-wine-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    fs::create_directories(root_ / "dosdevices");
    fs::create_directories(root_ / "drive_c" / "Games" / "SAVEGAME");
    fs::create_symlink("../drive_c", root_ / "dosdevices" / "c:");
    fs::create_symlink("/", root_ / "dosdevices" / "z:");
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
  EXPECT_EQ(prefix.ToHost("C:\\GAMES\\new"), c + "/Games/new");
  EXPECT_EQ(prefix.ToHost("C:\\"), c);
  EXPECT_EQ(prefix.ToHost("D:\\x"), std::nullopt);
  EXPECT_EQ(prefix.ToHost(Text("C:\\a\0b", 6)), std::nullopt);
  fs::create_directories(root_ / "drive_c" / "games");
  EXPECT_EQ(prefix.ToHost("C:\\games\\x"), c + "/games/x");
}

TEST_F(WinePrefixTest, MapsHostPathsThroughTheLongestDrive) {
  WinePrefix prefix = WinePrefix::FromFolder(root_.string());
  EXPECT_EQ(prefix.ToWindows((root_ / "drive_c" / "Games").string()), "C:\\Games");
  EXPECT_EQ(prefix.ToWindows((root_ / "dosdevices" / "c:" / "Games").string()), "C:\\Games");
  EXPECT_EQ(prefix.ToWindows((root_ / "drive_c").string()), "C:\\");
  EXPECT_EQ(prefix.ToWindows("/usr/share"), "Z:\\usr\\share");
  EXPECT_EQ(WinePrefix::HostRootOnly().ToWindows("/"), "Z:\\");
}

TEST_F(WinePrefixTest, EnvironmentPicksThePrefix) {
  setenv("WINEPREFIX", root_.c_str(), 1);
  EXPECT_EQ(WinePrefix::FromEnvironment().Drives().size(), 3u);
  setenv("WINEPREFIX", "", 1);
  std::string home = getenv("HOME") ? getenv("HOME") : "";
  setenv("HOME", (root_ / "nohome").c_str(), 1);
  WinePrefix none = WinePrefix::FromEnvironment();
  setenv("HOME", home.c_str(), 1);
  unsetenv("WINEPREFIX");
  ASSERT_EQ(none.Drives().size(), 1u);
  EXPECT_EQ(none.Drives()[0].letter, 'Z');
}
