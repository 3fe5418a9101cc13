#include "platform/linux/linux_platform.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/testing/test_prefix.h"

TEST(LinuxPlatform, CurrentFolderIsMirroredOnTheHost) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/Games/ANNO1602");
  LinuxPlatform& platform = prefix.Start();
  EXPECT_TRUE(platform.SetCurrentDir("c:\\games\\anno1602\\"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  EXPECT_EQ(std::filesystem::current_path(), prefix.Path("drive_c/Games/ANNO1602"));
  EXPECT_TRUE(platform.SetCurrentDir("C:"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  EXPECT_FALSE(platform.SetCurrentDir("C:\\Missing"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\games\\anno1602");
  EXPECT_EQ(platform.DriveFolder('C'), "C:\\");
}

TEST(LinuxPlatform, StartsInTheHostsCurrentFolder) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/Start");
  std::filesystem::current_path(prefix.Path("drive_c/Start"));
  EXPECT_EQ(prefix.Start("").CurrentDir(), "C:\\Start");
}

TEST(LinuxPlatform, DriveWithoutTargetCannotBeEntered) {
  TestPrefix prefix;
  prefix.LinkDrive('e', "no-medium");
  LinuxPlatform& platform = prefix.Start();
  ASSERT_EQ(platform.Drives().size(), 2u);
  EXPECT_EQ(platform.Drives()[1].letter, 'E');
  EXPECT_EQ(platform.Drives()[1].description, prefix.Path("no-medium"));
  EXPECT_FALSE(platform.SetCurrentDir("E:\\"));
  EXPECT_FALSE(platform.DirectoryExists("E:\\"));
  EXPECT_EQ(platform.CurrentDir(), "C:\\");
}

TEST(LinuxPlatform, FolderTest) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/anno1602/Savegame");
  prefix.AddFile("drive_c/file", "x");
  LinuxPlatform& platform = prefix.Start();
  for (const char* folder :
       {"C:\\anno1602\\savegame", "\\ANNO1602\\savegame\\", "C:\\", "anno1602"})
    EXPECT_TRUE(platform.DirectoryExists(folder)) << folder;
  for (const char* other : {"C:\\file", "C:\\missing", "", "Q:\\", "\\\\server\\share"})
    EXPECT_FALSE(platform.DirectoryExists(other)) << other;
}

TEST(LinuxPlatform, ListsEveryEntryInWindows1252) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/\xC3\xA4.gam", "");
  prefix.AddFile("drive_c/S/\xC4\x81.gam", "");
  prefix.AddFile("drive_c/S/.hidden", "");
  prefix.AddFolder("drive_c/S/Sub");
  LinuxPlatform& platform = prefix.Start();
  std::vector<Text> names = platform.ListFolder("C:\\S\\*.*");
  std::ranges::sort(names);
  EXPECT_EQ(names, (std::vector<Text>{".", "..", ".hidden", "?.gam", "Sub", "\xE4.gam"}));
  EXPECT_EQ(platform.ListFolder("C:\\S\\*.GAM").size(), 2u);
  EXPECT_TRUE(platform.ListFolder("C:\\Missing\\*.*").empty());
  EXPECT_EQ(platform.ListSubfolders("C:\\S"), std::vector<Text>{"Sub"});
  platform.SetCurrentDir("C:\\S");
  EXPECT_EQ(platform.ListFolder("*.*").size(), 6u);
}

TEST(LinuxPlatform, OpensOnlyRegularFiles) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/S/game.gam", "INSEL5");
  prefix.AddFolder("drive_c/S/folder.gam");
  ASSERT_EQ(mkfifo(prefix.Path("drive_c/S/pipe.gam").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", prefix.Path("drive_c/S/device.gam"));
  LinuxPlatform& platform = prefix.Start();
  std::unique_ptr<InputFile> file = platform.OpenFile("C:\\S\\GAME.GAM");
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 6u);
  char buffer[8];
  EXPECT_EQ(file->Read(buffer, sizeof buffer), 6);
  for (const char* other :
       {"C:\\S\\folder.gam", "C:\\S\\pipe.gam", "C:\\S\\device.gam", "C:\\S\\missing.gam", ""})
    EXPECT_FALSE(platform.OpenFile(other)) << other;
}
