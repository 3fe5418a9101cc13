/*
 * Tests the main window without a screen, over a fake platform and scripted dialogs. Game sets up
 * an installed game; its Start creates the window and hooks the controls' ViewChanged, so that
 * their changes land in the same log as the folder listings and file reads of GamePlatform. The
 * tests then act as the user, through calls such as UserActivate and UserSelect, and compare the
 * log, the controls and the boxes shown. A window fills itself on its first activation only, so
 * tests that loop over start conditions build a fresh Game for each case.
 */
#include "window/tform1.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"
#include "widgets/tapplication.h"

namespace {

const Text kTitle = "Brannoc's Tarnoquell";
const Text kGame = "C:\\Games\\Anno";
// The game's folder on disk is SAVEGAME; the game itself asks for "savegame".
const Text kSavegames = "C:\\Games\\Anno\\SAVEGAME";
const Text kAsked = "C:\\Games\\Anno\\savegame";
// Repeats the lines that ShowSavegames puts into the memo for an empty list; a change of the
// wording there has to be made here too.
const std::vector<Text> kFallback = {
    "Kein Savegame von velmoras Wettbewerb in diesem Verzeichnis gefunden.", "",
    "No savegame of velmora's competition found in this folder."};

// The fake platform as the program sees a real one: the current folder comes back as the folder
// is named on disk, and what the window reads is logged.
class GamePlatform : public FakePlatform {
 public:
  using FakePlatform::FakePlatform;

  void AddNamedFolder(const Text& path) {
    AddFolder(path);
    // Registers the path and each folder above it until only the drive is left:
    // C:\Games\Anno\SAVEGAME also registers C:\Games\Anno and C:\Games, and stops at C:.
    for (Text part = path; part.size() > 3; part = part.substr(0, part.rfind('\\')))
      named_[Key(part)] = part;
  }
  bool SetCurrentDir(const Text& folder) override {
    if (!FakePlatform::SetCurrentDir(folder)) return false;
    // Key gives both spellings of a folder the same entry, so entering "savegame" leaves SAVEGAME
    // as the current folder. A folder that was never registered keeps the name the fake gave it.
    if (auto named = named_.find(Key(folder)); named != named_.end()) currentDir = named->second;
    return true;
  }
  std::vector<Text> ListFolder(const Text& pattern) override {
    log.push_back("list " + pattern);
    return FakePlatform::ListFolder(pattern);
  }
  std::unique_ptr<InputFile> OpenFile(const Text& path) override {
    // Reads of Game.dat stay out of the log, so that the expected logs name savegame reads only.
    if (!path.ends_with("Game.dat")) log.push_back("read " + path);
    return FakePlatform::OpenFile(path);
  }
  std::optional<Text> ReadRegistryString(const Text& key, const Text& name) override {
    if (registryError) throw EPlatformError(*registryError);
    return FakePlatform::ReadRegistryString(key, name);
  }

  // One sequence for platform calls and control changes, so that a test can check their order
  // against each other.
  std::vector<Text> log;
  // When set, every registry read throws this message as a platform error instead of reaching the
  // fake registry.
  std::optional<Text> registryError;

 private:
  std::map<Text, Text> named_;
};

// The folder dialog, noting the window title while it is open.
class TitleNotingDialogs : public ScriptedDialogs {
 public:
  std::optional<Text> BrowseForFolder(const Text& prompt) override {
    // Form1 is null until CreateForm has returned; an empty title is noted in that case.
    titles.push_back(Form1 ? Form1->Caption() : Text());
    return ScriptedDialogs::BrowseForFolder(prompt);
  }
  std::vector<Text> titles;
};

// The one memo line expected for a savegame with this many mines: 12 gives "Anzahl Erzminen: 12".
Text Report(int64_t mines) { return "Anzahl Erzminen: " + std::to_string(mines); }

// A game installed on drive C:, the window not yet created.
struct Game {
  Game() {
    // The value ends in a backslash, yet expected paths such as kAsked have a single one at that
    // place, so the tests also cover how the two parts are joined.
    platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = kGame + "\\";
    platform.AddNamedFolder(kSavegames);
    platform.AddNamedFolder("C:\\Empty");
    platform.AddNamedFolder("C:\\Other\\savegames");
    platform.drives = {{'C', ""}, {'D', ""}, {'E', ""}};
    platform.AddNamedFolder("D:\\Data");
    // E: appears in the drive selector but cannot be entered.
    platform.unreadyDrives = {'E'};
    // Entries 0 and 1 name game00.gam and game01.gam; lastgame.gam has none and is shown under its
    // file name. The literal is split after the escape because a hex escape would take the
    // following d as one more digit.
    platform.AddFile(kGame + "\\Game.dat", NameTable({{0,
                                                       "S\xFC"
                                                       "dk\xFCste"},
                                                      {1, "Erzberg"}}));
    AddSavegame(kSavegames, "game00.gam", 1);
    AddSavegame(kSavegames, "game01.gam", 2);
    AddSavegame(kSavegames, "lastgame.gam", 3);
    // Added as b before a, while the window is expected to list a.gam first.
    AddSavegame("C:\\Other\\savegames", "b.gam", 5);
    AddSavegame("C:\\Other\\savegames", "a.gam", 4);
  }
  // Resets the global, so that later code does not find the window of a Game that is gone.
  ~Game() { Form1 = nullptr; }

  void AddSavegame(const Text& folder, const Text& name, uint64_t seed) {
    GeneratedSavegame savegame = GenerateSavegame(seed, 16000);
    // The count is kept under the bare file name, so savegames in different folders need different
    // names, or the later one replaces the count of the earlier.
    mines[name] = savegame.oreMines;
    platform.AddFile(folder + "\\" + name, savegame.bytes);
  }

  // Starts the program in folder, shows the window and logs every change of its controls.
  TForm1& Start(const Text& folder = "C:\\") {
    // Comes before the window is created, as its folder list starts in the current folder. This
    // decides whether the activation has to move the list, and so whether the window is filled
    // once or twice.
    platform.SetCurrentDir(folder);
    Form1 = &application.CreateForm<TForm1>();
    TForm1& form = *Form1;
    std::vector<Text>& log = platform.log;
    form.ViewChanged = [&] { log.push_back("title " + form.Caption()); };
    form.ComboBox1.ViewChanged = [&] {
      Text entries;
      for (const Text& item : form.ComboBox1.Items()) entries += " " + item;
      // Entries come first, then the selected index: "combo a.gam b.gam @0", or "combo @-1" for an
      // empty list.
      log.push_back("combo" + entries + " @" + std::to_string(form.ComboBox1.ItemIndex()));
    };
    form.SavegameName.ViewChanged = [&] { log.push_back("name " + form.SavegameName.Caption()); };
    form.Memo1.ViewChanged = [&] {
      // Only the first line is logged, which is enough to tell a report from the fallback text or
      // an empty memo.
      log.push_back("memo " + (form.Memo1.Lines().empty() ? Text() : form.Memo1.Lines()[0]));
    };
    form.DirectoryListBox1.ViewChanged = [&] {
      log.push_back("folders " + form.DirectoryListBox1.Directory());
    };
    form.DriveComboBox1.ViewChanged = [&] {
      log.push_back("drive " + Text(1, form.DriveComboBox1.Drive()));
    };
    form.Show();
    // Drops what showing the window logged, so that the log begins with the test's first action.
    platform.log.clear();
    return form;
  }

  TitleNotingDialogs dialogs;
  GamePlatform platform;
  TApplication application{platform, dialogs};
  std::map<Text, int64_t> mines;
};

struct Form1Test : testing::Test, Game {};

TEST_F(Form1Test, ActivationMovesToTheSavegameFolderAndFillsTheWindowTwiceOuterCallLast) {
  TForm1& form = Start();
  form.UserActivate();

  Text lastgame = Report(mines["lastgame.gam"]);
  // Each setter logs a line of its own: emptying the drop-down list gives two, for
  // SetItemIndex(-1) and Clear, and filling it two more, for SetItems and SetItemIndex. No drive
  // line appears, as the selector is on C: already.
  EXPECT_EQ(platform.log,
            (std::vector<Text>{
                "title " + kTitle,
                // ShowFolder moves the folder list; its change handler refreshes inside.
                "folders " + kSavegames,
                "combo @-1",
                "combo @-1",
                "memo ",
                "name ",
                "list " + kSavegames + "\\*.*",
                "combo game00.gam game01.gam lastgame.gam @-1",
                "combo game00.gam game01.gam lastgame.gam @2",
                "name lastgame.gam",
                "read " + kSavegames + "\\lastgame.gam",
                "memo " + lastgame,
                // Back in the outer ListSavegames, with the folder as the game's folder search
                // named it.
                "list " + kAsked + "\\*.*",
                "combo game00.gam game01.gam lastgame.gam @-1",
                "combo game00.gam game01.gam lastgame.gam @2",
                "name lastgame.gam",
                "read " + kAsked + "\\lastgame.gam",
                "memo " + lastgame,
            }));
  // The prefix keeps the spelling of the outer listing, which ran last, while the current folder
  // has the spelling on disk.
  EXPECT_EQ(form.analyser->folderPrefix, kAsked + "\\");
  EXPECT_EQ(form.Caption(), kTitle);
  EXPECT_EQ(form.Memo1.Lines(), std::vector<Text>{lastgame});
  EXPECT_EQ(platform.CurrentDir(), kSavegames);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Form1Test, StartedInTheSavegameFolderTheWindowIsFilledOnce) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "list " + kAsked + "\\*.*"), 1);
  // Seven lines mean that the change handler did not run: the folder list was already in the
  // savegame folder, so ShowFolder moved nothing.
  EXPECT_EQ(platform.log.size(), 7u) << "title, list, two combo changes, name, read, memo";
  EXPECT_EQ(form.SavegameName.Caption(), "lastgame.gam");
}

TEST_F(Form1Test, AnEmptySavegameFolderShowsTheFallbackLines) {
  // Moving into the folder empties the label; starting in it leaves the label as created.
  const std::pair<Text, Text> cases[] = {{"C:\\", ""}, {kSavegames, "Savegame Name"}};
  for (const auto& [start, label] : cases) {
    SCOPED_TRACE(start);
    Game test;
    // The listing holds two files, neither ending in .gam, so the list comes out empty although
    // the folder is not.
    test.platform.listingOrder[test.platform.Key(kSavegames)] = {"readme.txt", "game00.bak"};
    TForm1& form = test.Start(start);
    form.UserActivate();
    EXPECT_EQ(form.Memo1.Lines(), kFallback);
    EXPECT_EQ(form.ComboBox1.Count(), 0);
    EXPECT_EQ(form.ComboBox1.ItemIndex(), -1);
    EXPECT_EQ(form.SavegameName.Caption(), label);
  }
}

TEST_F(Form1Test, PrefersLastgameIgnoringCaseElseTheFirstEntry) {
  struct Case {
    std::vector<Text> listed;
    Text selected;
  };
  // The first case finds the name in capitals although a.gam sorts before it. The second has no
  // such name and takes the first entry after sorting, not the first one listed. The third matches
  // the whole name only and passes over lastgame.gam.gam.
  const Case cases[] = {
      {{"LASTGAME.GAM", "a.gam"}, "LASTGAME.GAM"},
      {{"b.gam", "a.gam"}, "a.gam"},
      {{"lastgame.gam.gam", "LastGame.gam", "a.gam"}, "LastGame.gam"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    Game test;
    test.platform.listingOrder[test.platform.Key(kSavegames)] = c.listed;
    TForm1& form = test.Start(kSavegames);
    form.UserActivate();
    // Stops the test on -1, since the next line uses the index to fetch an entry.
    ASSERT_GE(form.ComboBox1.ItemIndex(), 0);
    EXPECT_EQ(form.ComboBox1.Item(form.ComboBox1.ItemIndex()), c.selected);
    EXPECT_EQ(form.SavegameName.Caption(), c.selected);
  }
}

TEST_F(Form1Test, SelectingASavegameShowsItsNameAndReportReadAfresh) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  platform.log.clear();
  // Activation left entry 2 selected, so each of the three picks is a change. Returning to entry 0
  // must read game00.gam a second time, which shows that no report is kept from the first.
  form.ComboBox1.UserSelect(0);
  form.ComboBox1.UserSelect(1);
  form.ComboBox1.UserSelect(0);
  EXPECT_EQ(form.SavegameName.Caption(),
            "S\xFC"
            "dk\xFCste");
  EXPECT_EQ(form.Memo1.Lines(), std::vector<Text>{Report(mines["game00.gam"])});
  EXPECT_EQ(std::count(platform.log.begin(), platform.log.end(), "read " + kAsked + "\\game00.gam"),
            2);
}

TEST_F(Form1Test, OpeningAFolderRefreshesOnceForIt) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  // SetDirectory runs the change handler just as a user's opening does; the log is cleared
  // afterwards so that only the opening below is counted.
  form.DirectoryListBox1.SetDirectory("C:\\Other\\savegames");
  platform.log.clear();
  form.DirectoryListBox1.UserOpen(0);  // C:\ has no savegames
  EXPECT_EQ(form.Memo1.Lines(), kFallback);
  EXPECT_EQ(form.ComboBox1.Count(), 0);
  EXPECT_EQ(form.SavegameName.Caption(), "");
  EXPECT_EQ(std::count_if(platform.log.begin(), platform.log.end(),
                          [](const Text& line) { return line.starts_with("list "); }),
            1);
  // The root ends in a backslash of its own and the prefix adds one, hence two here.
  EXPECT_EQ(form.analyser->folderPrefix, "C:\\\\");

  form.DirectoryListBox1.SetDirectory("C:\\Other\\savegames");
  EXPECT_EQ(form.ComboBox1.Items(), (std::vector<Text>{"a.gam", "b.gam"}));
  EXPECT_EQ(form.ComboBox1.ItemIndex(), 0);
  EXPECT_EQ(form.Memo1.Lines(), std::vector<Text>{Report(mines["a.gam"])});
}

TEST_F(Form1Test, ActivatesOnlyOnceAlsoAfterItsDialogs) {
  platform.registry.clear();
  // With no registry value the program asks for the folder; nullopt is the answer of a cancelled
  // dialog.
  dialogs.folderAnswers = {std::nullopt};
  TForm1& form = Start();
  form.UserActivate();
  form.UserActivate();
  EXPECT_EQ(dialogs.shown,
            (std::vector<Text>{"browse: Please select your 1602 installation directory:",
                               "message: Cannot find your 1602 installation directory"}));
  // The dialog opened under the full title, which holds only while FormActivate sets the caption
  // before it lists.
  EXPECT_EQ(dialogs.titles, std::vector<Text>{kTitle});
  // Nothing found: the current folder is listed, and it holds no savegame.
  EXPECT_EQ(form.Memo1.Lines(), kFallback);
  EXPECT_EQ(form.DirectoryListBox1.Directory(), "C:\\");
}

TEST_F(Form1Test, ARegistryErrorLeavesTheWindowUnfilled) {
  platform.registryError = "Invalid data type for 'INSTALL_DIR'";
  TForm1& form = Start();
  form.UserActivate();
  form.UserActivate();
  // Two activations give one error, so a failed activation is not tried again. The error leaves
  // FormActivate after the caption is set and before any filling, which is why the controls below
  // still have their initial contents.
  EXPECT_EQ(dialogs.shown, std::vector<Text>{"error: Invalid data type for 'INSTALL_DIR'"});
  EXPECT_EQ(form.Caption(), kTitle);
  EXPECT_EQ(form.ComboBox1.Count(), 0);
  EXPECT_EQ(form.SavegameName.Caption(), "Savegame Name");
  EXPECT_EQ(form.Memo1.Lines(), std::vector<Text>{""});
  EXPECT_EQ(form.DirectoryListBox1.Directory(), "C:\\");
}

TEST_F(Form1Test, ADriveThatCannotBeEnteredLeavesTheWindowAsItWas) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  platform.log.clear();
  // Entry 2 is E:. The selector moves but the folder list does not, so no change handler runs and
  // the drive's own line is all that is logged.
  form.DriveComboBox1.UserSelect(2);
  EXPECT_EQ(dialogs.shown, std::vector<Text>{"error: Cannot enter the folder E:\\."});
  EXPECT_EQ(form.DriveComboBox1.Drive(), 'E');
  EXPECT_EQ(form.DirectoryListBox1.Directory(), kSavegames);
  EXPECT_EQ(form.ComboBox1.Count(), 3);
  EXPECT_EQ(platform.log, std::vector<Text>{"drive E"});

  // The next refresh brings the selector back to the folder list's drive.
  form.DirectoryListBox1.UserOpen(0);
  EXPECT_EQ(form.DriveComboBox1.Drive(), 'C');
}

TEST_F(Form1Test, AnotherDriveAndBackLandsOnTheRoot) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  form.DriveComboBox1.UserSelect(1);
  EXPECT_EQ(form.DirectoryListBox1.Directory(), "D:\\");
  EXPECT_EQ(form.Memo1.Lines(), kFallback);
  // Going back to C: opens its root, not the savegame folder the window was in before.
  form.DriveComboBox1.UserSelect(0);
  EXPECT_EQ(form.DirectoryListBox1.Directory(), "C:\\");
  EXPECT_EQ(form.analyser->folderPrefix, "C:\\\\");
}

TEST_F(Form1Test, TheTitleTakesTheSuffixOnlyWhenThereIsOne) {
  TForm1& form = Start(kSavegames);
  form.UserActivate();
  EXPECT_EQ(form.Caption(), kTitle);
  form.analyser->captionSuffix = "Runde 3";
  form.DirectoryListBox1.UserOpen(0);
  EXPECT_EQ(form.Caption(), "Brannoc's Tarnoquell f\xFCr Runde 3");
}

TEST_F(Form1Test, CloseEndsTheProgramEitherWay) {
  // The button closes through Button1Click, the other way is the window's own close; both must
  // hide the window and end the program.
  for (bool byButton : {true, false}) {
    Game test;
    TForm1& form = test.Start();
    if (byButton)
      form.Button1.UserClick();
    else
      form.UserClose();
    EXPECT_TRUE(test.application.Terminated);
    EXPECT_FALSE(form.Visible());
  }
}

}  // namespace
