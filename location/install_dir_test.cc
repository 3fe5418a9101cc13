/*
 * Runs the search for the game's folder against a prefix on disk. Registry lines and folders are
 * laid out before Start, and the calls under test then use the platform it provides. The dialogs
 * hand out prepared answers and record what was shown, which tells how far a search went: nothing
 * shown means that the registry's folder or the fallback settled it, or that an error ended it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "location/install_dir.h"
#include "platform/platform.h"
#include "platform/testing/test_prefix.h"

// The two entries a search can leave in the dialogs' record, each made of the kind of dialog and
// its text.
static const char kBrowse[] = "browse: Please select your 1602 installation directory:";
static const char kNotFound[] = "message: Cannot find your 1602 installation directory";

// One search: the registry and the folders it starts from, then the folder found and the dialogs
// on the way. The record is compared whole, so an empty one asserts that the user was not asked.
struct Search {
  const char* name;
  const char* valueLines;  // under the game's key; nullptr: no key at all
  std::vector<const char*> folders;
  const char* expected;
  std::vector<Text> shown;
};

TEST(FindInstallDir, SearchesRegistryThenFallbackThenDialog) {
  // A missing key gives no candidate and leads straight to the dialog, while a missing or empty
  // value gives an empty candidate, to which "\anno1602" is still appended. Of two final
  // backslashes one stays in the result, and the savegame folder is still found behind it.
  const Search searches[] = {
      {"no key: dialog at once, fallback untried",
       nullptr,
       {"drive_c/anno1602/savegame"},
       "",
       {kBrowse, kNotFound}},
      {"value missing: fallback at the current drive's root",
       "\"OTHER\"=\"x\"",
       {"drive_c/anno1602/savegame"},
       "\\anno1602",
       {}},
      {"value empty: fallback at the current drive's root",
       "\"INSTALL_DIR\"=\"\"",
       {"drive_c/anno1602/savegame"},
       "\\anno1602",
       {}},
      {"trailing backslash removed, letter case of the disk differs",
       "\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\\\\\"",
       {"drive_c/games/Anno1602/SAVEGAME"},
       "C:\\Games\\ANNO1602",
       {}},
      {"only one of two backslashes removed",
       "\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\\\\\\\\\"",
       {"drive_c/Games/ANNO1602/savegame"},
       "C:\\Games\\ANNO1602\\",
       {}},
      {"fallback below the registry's folder",
       "\"INSTALL_DIR\"=\"C:\\\\Games\"",
       {"drive_c/Games/anno1602/savegame"},
       "C:\\Games\\anno1602",
       {}},
      {"expandable string taken literally",
       "\"INSTALL_DIR\"=str(2):\"%SystemDrive%\\\\ANNO1602\"",
       {"drive_c/ANNO1602/savegame"},
       "",
       {kBrowse, kNotFound}},
      {"string cut at its first NUL",
       "\"INSTALL_DIR\"=\"C:\\\\Games\\0junk\"",
       {"drive_c/Games/savegame"},
       "C:\\Games",
       {}},
      {"raw UTF-16 string type",
       "\"INSTALL_DIR\"=hex(1):43,00,3a,00,5c,00,47,00,00,00",
       {"drive_c/G/savegame"},
       "C:\\G",
       {}},
      {"folder without savegame: dialog",
       "\"INSTALL_DIR\"=\"C:\\\\Games\"",
       {"drive_c/Games"},
       "",
       {kBrowse, kNotFound}},
  };
  for (const Search& search : searches) {
    SCOPED_TRACE(search.name);
    TestPrefix prefix;
    // Empty text has to leave the key out altogether: a key without the value would bring the
    // fallback into play, and the first search expects the dialog at once.
    prefix.WriteGameKey(search.valueLines ? search.valueLines : "");
    for (const char* folder : search.folders) prefix.AddFolder(folder);
    prefix.Start();
    EXPECT_EQ(FindInstallDir(prefix.platform(), prefix.dialogs), search.expected);
    EXPECT_EQ(prefix.dialogs.shown, search.shown);
  }
}

// The search catches nothing, so a value of the wrong type or a damaged string ends it before a
// dialog opens, instead of passing for a game that is not installed.
TEST(FindInstallDir, RegistryErrorsPassThroughWithoutDialogs) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"INSTALL_DIR\"=dword:00000005", "Invalid data type for 'INSTALL_DIR'"},
      {"\"INSTALL_DIR\"=hex:01,02", "Invalid data type for 'INSTALL_DIR'"},
      {"\"INSTALL_DIR\"=\"C:\\\\unterminated", "Failed to get data for 'INSTALL_DIR'"},
  };
  for (const auto& [line, message] : cases) {
    TestPrefix prefix;
    prefix.WriteGameKey(line);
    prefix.Start();
    try {
      FindSavegameDir(prefix.platform(), prefix.dialogs);
      // Reached only when the call returns, so that a missing error fails the test.
      ADD_FAILURE() << "no error for " << line;
    } catch (const EPlatformError& error) {
      EXPECT_EQ(error.message, message);
    }
    EXPECT_TRUE(prefix.dialogs.shown.empty());
  }
}

TEST(FindInstallDir, DialogAnswerDecides) {
  TestPrefix prefix;
  prefix.AddFolder("drive_d/Spiele");
  prefix.LinkDrive('d', "drive_d");
  prefix.Start();
  // Each call takes the next answer. A chosen folder need only exist: "D:\" is accepted without a
  // savegame folder and keeps its backslash. "D:\Missing" does not exist, so only the second call
  // adds the not-found message.
  prefix.dialogs.folderAnswers = {Text("D:\\"), Text("D:\\Missing"), Text("D:\\Spiele")};
  EXPECT_EQ(FindInstallDir(prefix.platform(), prefix.dialogs), "D:\\");
  EXPECT_EQ(FindInstallDir(prefix.platform(), prefix.dialogs), "");
  EXPECT_EQ(FindInstallDir(prefix.platform(), prefix.dialogs), "D:\\Spiele");
  EXPECT_EQ(prefix.dialogs.shown, (std::vector<Text>{kBrowse, kBrowse, kNotFound, kBrowse}));
}

TEST(FindSavegameDir, AppendsSavegameWhenItExists) {
  TestPrefix prefix;
  // The disk spells the folder "Savegame"; the result keeps the lower case of the appended text,
  // since the existence test ignores letter case.
  prefix.AddFolder("drive_c/Games/ANNO1602/Savegame");
  prefix.WriteGameKey("\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\"");
  prefix.Start();
  EXPECT_EQ(FindSavegameDir(prefix.platform(), prefix.dialogs), "C:\\Games\\ANNO1602\\savegame");
}

// Without a registry key or an answer the installation folder is empty, so the text tested is
// "\savegame", which resolves at the root of the current drive.
TEST(FindSavegameDir, EmptyInstallDirTestsSavegameAtTheRoot) {
  TestPrefix prefix;
  prefix.AddFolder("drive_c/savegame");
  prefix.Start("C:\\");
  EXPECT_EQ(FindSavegameDir(prefix.platform(), prefix.dialogs), "\\savegame");
  prefix.dialogs.shown.clear();
  std::filesystem::remove(prefix.Path("drive_c/savegame"));
  EXPECT_EQ(FindSavegameDir(prefix.platform(), prefix.dialogs), "");
}

// No outcome is remembered between calls, so a caller that wants to ask the user once must keep
// the answer itself.
TEST(FindSavegameDir, AsksAgainOnEveryCall) {
  TestPrefix prefix;
  prefix.Start();
  FindSavegameDir(prefix.platform(), prefix.dialogs);
  FindSavegameDir(prefix.platform(), prefix.dialogs);
  EXPECT_EQ(prefix.dialogs.shown, (std::vector<Text>{kBrowse, kNotFound, kBrowse, kNotFound}));
}
