/*
 * Tests the folder list together with its linked drive selector, and then the selector's hint. The
 * fixture puts folders and drives on a fake platform; Make builds both controls, links them and
 * lets them write to one log, so the order of selector moves and folder changes can be compared as
 * text. Whatever the controls should start from has to be set before Make, because they read the
 * platform when they are built.
 */
#include "widgets/tdirectory_list_box.h"

#include <gtest/gtest.h>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/tapplication.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"

namespace {

// A folder list linked to a drive selector, started in C:\Games, that logs in order what both
// show to the user and when the folder list raises its change event.
struct FolderListTest : testing::Test {
  FolderListTest() {
    for (const char* folder :
         {"C:\\Games\\Anno\\savegame", "C:\\Games\\zeta", "C:\\Games\\Beta", "D:\\Data", "E:\\"})
      platform.AddFolder(folder);
    platform.drives = {{'C', "/home/player/.wine/drive_c"}, {'D', "/media/data"}, {'E', ""}};
    // E: is among the drives but cannot be entered, which gives the failing cases below.
    platform.unreadyDrives = {'E'};
    platform.currentDir = "C:\\Games";
  }

  // Created once the platform is set up, as the window's controls are.
  struct Controls {
    explicit Controls(FolderListTest& test) : list(test.form), drives(test.form) {
      drives.SetDirList(&list);
      list.OnChange = [&test, this] {
        test.log.push_back("change " + list.Directory() + " cwd " + test.platform.CurrentDir() +
                           " entries " + std::to_string(list.Entries().size()));
      };
      // SetDrive calls this hook after it stores the letter and before it moves the list, so the
      // selector's line comes first in the log.
      drives.ViewChanged = [&test, this] {
        test.log.push_back("drive " + Text(1, drives.Drive()));
      };
    }
    TDirectoryListBox list;
    TDriveComboBox drives;
  };

  Controls& Make() {
    // Kept on the heap, because the handlers hold the address of this object and it must not move.
    controls = std::make_unique<Controls>(*this);
    return *controls;
  }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  TForm form{application};
  std::vector<Text> log;
  // Declared last, so the controls are destroyed before the form and the log they refer to.
  std::unique_ptr<Controls> controls;
};

std::vector<Text> Names(const TDirectoryListBox& list) {
  std::vector<Text> names;
  // Indents by one space for each level and marks the folders of the chain with a slash: the chain
  // folder Games at level 1 becomes " Games/".
  for (const TFolderEntry& entry : list.Entries())
    names.push_back(std::string(static_cast<size_t>(entry.level), ' ') + entry.name +
                    (entry.open ? "/" : ""));
  return names;
}

TEST_F(FolderListTest, StartsOnTheCurrentFolderShowingTheChainAndSortedSubfolders) {
  auto& [list, drives] = Make();
  EXPECT_EQ(list.Directory(), "C:\\Games");
  // The chain keeps the spelling of the current directory, while the subfolder names arrive in
  // lower case.
  EXPECT_EQ(Names(list), (std::vector<Text>{"C:\\/", " Games/", "  anno", "  beta", "  zeta"}));
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(list.Entries()[2].path, "C:\\Games\\anno");
  EXPECT_EQ(drives.Drive(), 'C');
  EXPECT_EQ(drives.ItemIndex(), 0);
  EXPECT_EQ(drives.Item(0), "C:  /home/player/.wine/drive_c");
  EXPECT_EQ(drives.Item(2), "E:");
  EXPECT_TRUE(log.empty());
}

TEST_F(FolderListTest, SettingAFolderEntersRebuildsAndRaisesBeforeItReturns) {
  auto& [list, drives] = Make();
  list.SetDirectory("c:\\games\\anno\\");
  // Logged after the call, so its place in the log shows that OnChange ran inside SetDirectory.
  // The four entries are the root, games, anno and savegame.
  log.push_back("returned");
  // The path comes back from the system, which drops the trailing backslash.
  EXPECT_EQ(
      log, (std::vector<Text>{"change c:\\games\\anno cwd c:\\games\\anno entries 4", "returned"}));
  EXPECT_EQ(Names(list), (std::vector<Text>{"c:\\/", " games/", "  anno/", "   savegame"}));
}

TEST_F(FolderListTest, TheFolderAlreadyHeldOrNoFolderChangesNothing) {
  auto& [list, drives] = Make();
  // The empty path and both spellings of the held folder meet the early return in SetDirectory,
  // before the selector or the platform's current directory is touched.
  for (const char* path : {"", "C:\\Games", "c:\\GAMES"}) {
    SCOPED_TRACE(path);
    list.SetDirectory(path);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.Directory(), "C:\\Games");
  }
}

TEST_F(FolderListTest, TheFolderHeldInOtherCaseOfWindowsLettersChangesNothing) {
  platform.AddFolder("C:\\\xC4rger");
  platform.currentDir = "C:\\\xC4rger";
  auto& [list, drives] = Make();
  // These paths match only if SameFileName treats the bytes 0xC4 and 0xE4 as one letter in two
  // cases, beyond plain ASCII.
  for (const char* path : {"C:\\\xE4rger", "c:\\\xC4RGER"}) {
    SCOPED_TRACE(path);
    list.SetDirectory(path);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list.Directory(), "C:\\\xC4rger");
  }
}

TEST_F(FolderListTest, AnotherDriveMovesTheSelectorFirstAndRaisesOneChange) {
  auto& [list, drives] = Make();
  list.SetDirectory("D:\\Data");
  EXPECT_EQ(log, (std::vector<Text>{"drive D", "change D:\\Data cwd D:\\Data entries 2"}));
  EXPECT_EQ(drives.ItemIndex(), 1);
}

TEST_F(FolderListTest, AFolderThatCannotBeEnteredRaisesAndLeavesTheListAsItWas) {
  auto& [list, drives] = Make();
  std::vector<Text> before = Names(list);
  // The missing folder is on the list's own drive, so only the second path reaches the selector.
  for (const char* path : {"C:\\Games\\missing", "E:\\"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(list.SetDirectory(path), EPlatformError);
    EXPECT_EQ(list.Directory(), "C:\\Games");
    EXPECT_EQ(Names(list), before);
    EXPECT_EQ(platform.CurrentDir(), "C:\\Games");
  }
  // The drive selector had moved to E: before the folder failed; no change event came.
  EXPECT_EQ(log, (std::vector<Text>{"drive E"}));
}

TEST_F(FolderListTest, OpeningAnEntryMovesToItsFolder) {
  auto& [list, drives] = Make();
  list.UserOpen(0);
  list.UserOpen(list.ItemIndex());  // the current folder itself
  list.UserOpen(1);
  list.UserOpen(2);
  EXPECT_EQ(log, (std::vector<Text>{"change C:\\ cwd C:\\ entries 2",
                                    "change C:\\games cwd C:\\games entries 5",
                                    "change C:\\games\\anno cwd C:\\games\\anno entries 4"}));
}

TEST_F(FolderListTest, PickingADriveMovesTheListToItsRootAndBackNotToTheFormerFolder) {
  auto& [list, drives] = Make();
  drives.UserSelect(0);  // the drive already selected
  EXPECT_TRUE(log.empty());
  // Each pick logs twice, first the selector and then the list. Both roots hold one folder, hence
  // two entries each time.
  drives.UserSelect(1);
  drives.UserSelect(0);
  EXPECT_EQ(log, (std::vector<Text>{"drive D", "change D:\\ cwd D:\\ entries 2", "drive C",
                                    "change C:\\ cwd C:\\ entries 2"}));
  EXPECT_EQ(list.Directory(), "C:\\");
}

TEST_F(FolderListTest, ADriveThatCannotBeEnteredShowsTheDriveButKeepsTheFolder) {
  auto& [list, drives] = Make();
  // The list's Enter throws after the selector has stored E:, and the event dispatch turns the
  // exception into a dialog.
  drives.UserSelect(2);
  EXPECT_EQ(dialogs.shown, (std::vector<Text>{"error: Cannot enter the folder E:\\."}));
  EXPECT_EQ(drives.Drive(), 'E');
  EXPECT_EQ(drives.ItemIndex(), 2);
  EXPECT_EQ(list.Directory(), "C:\\Games");
  EXPECT_EQ(platform.CurrentDir(), "C:\\Games");

  // Picking the list's own drive brings the selector back without a refresh.
  drives.UserSelect(0);
  EXPECT_EQ(log, (std::vector<Text>{"drive E", "drive C"}));
  EXPECT_EQ(list.Directory(), "C:\\Games");
}

TEST_F(FolderListTest, AFolderWithoutADriveLetterLiesOnTheCurrentDrive) {
  auto& [list, drives] = Make();
  // The drive is taken from the current directory, C:, so the selector is not moved and the log
  // holds the folder change alone.
  list.SetDirectory("\\Games\\Anno");
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("change")) << log[0];
}

}  // namespace

TEST(DriveHint, TellsWhereTheSelectedDriveLiesAndWhereTheDrivesComeFrom) {
  ScriptedDialogs dialogs;
  FakePlatform platform;
  platform.AddFolder("D:\\");
  platform.drives = {{'C', "", "/p/drive_c"}, {'D', "", ""}};
  TApplication application{platform, dialogs};
  TForm form{application};
  // A selector copies the source when it is built, so every change of platform.source below needs
  // a new one.
  TDriveComboBox withoutSource(form);
  EXPECT_EQ(withoutSource.Hint(), "/p/drive_c");
  platform.source = {"Wine prefix (Steam)", "/p"};
  TDriveComboBox drives(form);
  EXPECT_EQ(drives.Hint(), "/p/drive_c\nWine prefix (Steam):\n/p");
  // D: has no host folder, so the hint begins with the source and has no empty first line.
  drives.SetDrive('D');
  EXPECT_EQ(drives.Hint(), "Wine prefix (Steam):\n/p");
  // What may have hidden the game's entry comes below.
  platform.source = {"Wine prefix (Wine's default)",
                     "/w",
                     {{"/s/user.reg", "it is a folder"}},
                     "the search stopped"};
  TDriveComboBox noted(form);
  EXPECT_EQ(noted.Hint(),
            "/p/drive_c\nWine prefix (Wine's default):\n/w\nThe registry cannot be read (it is a "
            "folder):\n/s/user.reg\nthe search stopped");
}
