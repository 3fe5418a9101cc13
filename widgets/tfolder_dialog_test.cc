#include "widgets/tfolder_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"

namespace {

const Text kPrompt = "Please select your 1602 installation directory:";

// Expands the nodes along path from its drive and gives the node of path; -1 when absent.
int Open(TFolderDialog& dialog, const Text& path) {
  int found = -1;
  for (int drive : dialog.Drives())
    if (path.starts_with(dialog.Nodes()[drive].path)) found = drive;
  for (size_t start = 3; found >= 0 && start < path.size();) {
    size_t end = std::min(path.find('\\', start), path.size());
    dialog.Expand(found);
    int parent = found;
    found = -1;
    for (int child : dialog.Nodes()[parent].children)
      if (dialog.Nodes()[child].text == path.substr(start, end - start)) found = child;
    start = end + 1;
  }
  return found;
}

std::vector<Text> Texts(const TFolderDialog& dialog, const std::vector<int>& nodes) {
  std::vector<Text> texts;
  for (int node : nodes) texts.push_back(dialog.Nodes()[node].text);
  return texts;
}

// Drive C: holds a few folders, D: is described and empty, E: has no medium. The fake platform
// lists names in lower case.
struct FolderDialogTest : testing::Test {
  FolderDialogTest() {
    for (const char* folder :
         {"C:\\Games\\Anno\\savegame", "C:\\Games\\zeta", "C:\\Games\\Beta", "C:\\Windows", "D:\\"})
      platform.AddFolder(folder);
    platform.drives = {{'C', ""}, {'D', "/media/data"}, {'E', ""}};
    platform.unreadyDrives = {'E'};
  }

  // Created once the platform is set up, as the dialog is when it opens.
  TFolderDialog& Make() {
    dialog = std::make_unique<TFolderDialog>(platform, kPrompt);
    dialog->ViewChanged = [this] { ++changes; };
    return *dialog;
  }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  std::unique_ptr<TFolderDialog> dialog;
  int changes = 0;
};

TEST_F(FolderDialogTest, OpensOnTheDrivesWithNothingSelected) {
  TFolderDialog& dialog = Make();
  EXPECT_EQ(dialog.Prompt(), kPrompt);
  EXPECT_EQ(Texts(dialog, dialog.Drives()), (std::vector<Text>{"C:", "D:  /media/data", "E:"}));
  EXPECT_EQ(dialog.Nodes().size(), 3u);
  for (int drive : dialog.Drives()) {
    EXPECT_EQ(dialog.Nodes()[drive].parent, -1);
    EXPECT_FALSE(dialog.Nodes()[drive].expanded);
    EXPECT_TRUE(dialog.MayHaveChildren(drive));
  }
  EXPECT_EQ(dialog.Nodes()[dialog.Drives()[1]].path, "D:\\");
  EXPECT_EQ(dialog.Selected(), -1);
  EXPECT_FALSE(dialog.CanConfirm());
  EXPECT_FALSE(dialog.Closed());
  EXPECT_EQ(dialog.Result(), std::nullopt);
}

TEST_F(FolderDialogTest, ExpandingListsTheSubfoldersSortedWhenFirstOpened) {
  TFolderDialog& dialog = Make();
  int c = dialog.Drives()[0];
  // Listed when opened, not when the dialog came up.
  platform.AddFolder("C:\\Alpha");
  dialog.Expand(c);
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(dialog.Nodes()[c].expanded);
  EXPECT_EQ(Texts(dialog, dialog.Nodes()[c].children),
            (std::vector<Text>{"alpha", "games", "windows"}));
  int games = dialog.Nodes()[c].children[1];
  EXPECT_EQ(dialog.Nodes()[games].parent, c);
  EXPECT_EQ(dialog.Nodes()[games].path, "C:\\games");
  EXPECT_TRUE(dialog.MayHaveChildren(games));
  dialog.Expand(games);
  EXPECT_EQ(Texts(dialog, dialog.Nodes()[games].children),
            (std::vector<Text>{"anno", "beta", "zeta"}));
  EXPECT_EQ(dialog.Nodes()[dialog.Nodes()[games].children[0]].path, "C:\\games\\anno");

  int windows = dialog.Nodes()[c].children[2];
  dialog.Expand(windows);
  EXPECT_TRUE(dialog.Nodes()[windows].children.empty());
  EXPECT_FALSE(dialog.MayHaveChildren(windows));
}

TEST_F(FolderDialogTest, ClosingAndOpeningAgainKeepsTheNodes) {
  TFolderDialog& dialog = Make();
  int c = dialog.Drives()[0];
  dialog.Expand(c);
  std::vector<int> children = dialog.Nodes()[c].children;
  size_t listed = dialog.Nodes().size();
  platform.AddFolder("C:\\Alpha");
  dialog.Collapse(c);
  EXPECT_FALSE(dialog.Nodes()[c].expanded);
  dialog.Collapse(c);
  dialog.Expand(c);
  dialog.Expand(c);
  EXPECT_TRUE(dialog.Nodes()[c].expanded);
  EXPECT_EQ(dialog.Nodes()[c].children, children);
  EXPECT_EQ(dialog.Nodes().size(), listed);
  // Only the first expansion, the collapse and the second expansion changed what is shown.
  EXPECT_EQ(changes, 3);
}

TEST_F(FolderDialogTest, ADriveThatCannotBeReadExpandsToNothingAndCannotBeChosen) {
  TFolderDialog& dialog = Make();
  int e = dialog.Drives()[2];
  dialog.Expand(e);
  EXPECT_TRUE(dialog.Nodes()[e].expanded);
  EXPECT_TRUE(dialog.Nodes()[e].children.empty());
  EXPECT_FALSE(dialog.MayHaveChildren(e));
  dialog.Select(e);
  EXPECT_EQ(dialog.Selected(), e);
  EXPECT_FALSE(dialog.CanConfirm());
  dialog.Confirm();
  EXPECT_FALSE(dialog.Closed());
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FolderDialogTest, OkNeedsASelectedFolderThatExists) {
  TFolderDialog& dialog = Make();
  dialog.Confirm();
  EXPECT_FALSE(dialog.Closed());
  int games = Open(dialog, "C:\\games");
  dialog.Select(games);
  EXPECT_EQ(dialog.Selected(), games);
  EXPECT_TRUE(dialog.CanConfirm());
  // A node that was never listed selects nothing; the selection stays.
  dialog.Select(static_cast<int>(dialog.Nodes().size()));
  EXPECT_EQ(dialog.Selected(), games);
  dialog.Select(-1);
  EXPECT_EQ(dialog.Selected(), -1);
  EXPECT_FALSE(dialog.CanConfirm());
  dialog.Confirm();
  EXPECT_FALSE(dialog.Closed());
  EXPECT_EQ(dialog.Result(), std::nullopt);
}

TEST_F(FolderDialogTest, ConfirmingGivesTheSelectedFolderAsAWindowsPath) {
  struct Case {
    Text selected;
    Text result;
  };
  for (const Case& c :
       std::vector<Case>{{"C:\\", "C:\\"},
                         {"D:\\", "D:\\"},
                         {"C:\\games", "C:\\games"},
                         {"C:\\games\\anno\\savegame", "C:\\games\\anno\\savegame"}}) {
    SCOPED_TRACE(c.selected);
    TFolderDialog& dialog = Make();
    int node = Open(dialog, c.selected);
    ASSERT_GE(node, 0);
    dialog.Select(node);
    changes = 0;
    dialog.Confirm();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialog.Result(), c.result);
  }
}

TEST_F(FolderDialogTest, CancellingGivesNothingAndEndsTheDialog) {
  struct Case {
    const char* name;
    Text selected;
  };
  for (const Case& c :
       std::vector<Case>{{"nothing selected", ""}, {"a folder selected", "C:\\games"}}) {
    SCOPED_TRACE(c.name);
    TFolderDialog& dialog = Make();
    if (!c.selected.empty()) dialog.Select(Open(dialog, c.selected));
    changes = 0;
    dialog.Cancel();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dialog.Result(), std::nullopt);
    // The user can do no more once it is closed: OK in the same event does not choose.
    dialog.Select(dialog.Drives()[0]);
    dialog.Confirm();
    dialog.Cancel();
    EXPECT_EQ(dialog.Result(), std::nullopt);
    EXPECT_EQ(changes, 1);
  }
}

// The shown nodes' texts from the top, one space between them.
Text Shown(const TFolderDialog& dialog) {
  Text shown;
  for (const Text& text : Texts(dialog, dialog.ShownNodes()))
    shown += (shown.empty() ? "" : " ") + text;
  return shown;
}

TEST_F(FolderDialogTest, KeysMoveOpenAndCloseAsInWindowsTree) {
  struct Case {
    std::vector<Text> expanded;  // nodes the user opened before, from the top down
    Text selected;               // empty for none
    TreeKey key;
    char letter;
    int page;
    Text toSelected;
    Text toShown;
  };
  const Text drives = "C: D:  /media/data E:";
  const Text cOpen = "C: games windows D:  /media/data E:";
  const Text gamesOpen = "C: games anno beta zeta windows D:  /media/data E:";
  const Case cases[] = {
      // With nothing selected the caret is on the first node: the first arrow moves from there.
      {{}, "", TreeKey::Down, 0, 1, "D:\\", drives},
      {{}, "", TreeKey::Up, 0, 1, "C:\\", drives},
      {{}, "", TreeKey::End, 0, 1, "E:\\", drives},
      {{}, "", TreeKey::Right, 0, 1, "C:\\", cOpen},
      {{}, "", TreeKey::Letter, 'e', 1, "E:\\", drives},
      // Up and Down through the nodes shown, and no further than the ends.
      {{"C:\\"}, "C:\\windows", TreeKey::Up, 0, 1, "C:\\games", cOpen},
      {{"C:\\"}, "C:\\windows", TreeKey::Down, 0, 1, "D:\\", cOpen},
      {{"C:\\"}, "C:\\", TreeKey::Up, 0, 1, "C:\\", cOpen},
      {{"C:\\"}, "E:\\", TreeKey::Down, 0, 1, "E:\\", cOpen},
      // Home and End: the first and the last node shown.
      {{"C:\\", "C:\\games"}, "C:\\games\\beta", TreeKey::Home, 0, 1, "C:\\", gamesOpen},
      {{"C:\\", "C:\\games"}, "C:\\games\\beta", TreeKey::End, 0, 1, "E:\\", gamesOpen},
      // The page keys: a page of nodes at a time, stopping at the ends.
      {{"C:\\", "C:\\games"}, "C:\\", TreeKey::PageDown, 0, 3, "C:\\games\\beta", gamesOpen},
      {{"C:\\", "C:\\games"}, "C:\\windows", TreeKey::PageUp, 0, 3, "C:\\games\\anno", gamesOpen},
      {{"C:\\", "C:\\games"}, "C:\\games", TreeKey::PageDown, 0, 20, "E:\\", gamesOpen},
      {{"C:\\", "C:\\games"}, "C:\\games", TreeKey::PageUp, 0, 20, "C:\\", gamesOpen},
      // Right opens a closed folder, then goes to its first subfolder; Left closes an open
      // one, then goes to its parent.
      {{}, "C:\\", TreeKey::Right, 0, 1, "C:\\", cOpen},
      {{"C:\\"}, "C:\\", TreeKey::Right, 0, 1, "C:\\games", cOpen},
      {{"C:\\"}, "C:\\games", TreeKey::Right, 0, 1, "C:\\games", gamesOpen},
      {{"C:\\", "C:\\games"}, "C:\\games", TreeKey::Left, 0, 1, "C:\\games", cOpen},
      {{"C:\\", "C:\\games"}, "C:\\games\\zeta", TreeKey::Left, 0, 1, "C:\\games", gamesOpen},
      {{"C:\\"}, "C:\\", TreeKey::Left, 0, 1, "C:\\", drives},
      {{}, "C:\\", TreeKey::Left, 0, 1, "C:\\", drives},
      // A folder without subfolders neither opens nor goes anywhere; once found empty, Left
      // goes straight to its parent.
      {{"C:\\"}, "C:\\windows", TreeKey::Right, 0, 1, "C:\\windows", cOpen},
      {{"C:\\", "C:\\windows"}, "C:\\windows", TreeKey::Left, 0, 1, "C:\\", cOpen},
      {{}, "D:\\", TreeKey::Right, 0, 1, "D:\\", drives},
      // A letter: the next node shown that begins with it, in either case, wrapping round.
      {{"C:\\"}, "C:\\", TreeKey::Letter, 'W', 1, "C:\\windows", cOpen},
      {{"C:\\"}, "C:\\windows", TreeKey::Letter, 'c', 1, "C:\\", cOpen},
      {{"C:\\", "C:\\games"}, "C:\\games", TreeKey::Letter, 'z', 1, "C:\\games\\zeta", gamesOpen},
      {{"C:\\"}, "C:\\games", TreeKey::Letter, 'z', 1, "C:\\games", cOpen},
      {{"C:\\"}, "C:\\games", TreeKey::Letter, 'q', 1, "C:\\games", cOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << (c.selected.empty() ? "nothing" : c.selected)
                                    << ", key " << static_cast<int>(c.key) << " " << c.letter);
    TFolderDialog& dialog = Make();
    for (const Text& path : c.expanded) dialog.Expand(Open(dialog, path));
    if (!c.selected.empty()) dialog.Select(Open(dialog, c.selected));
    dialog.Key(c.key, c.letter, c.page);
    ASSERT_GE(dialog.Selected(), 0);
    EXPECT_EQ(dialog.Nodes()[dialog.Selected()].path, c.toSelected);
    EXPECT_EQ(Shown(dialog), c.toShown);
  }
}

TEST_F(FolderDialogTest, KeysGoOnFromTheFolderThatHidesTheSelectionAndNotAfterTheEnd) {
  TFolderDialog& dialog = Make();
  int c = dialog.Drives()[0];
  dialog.Select(Open(dialog, "C:\\games\\anno"));
  dialog.Collapse(c);  // by the mouse, on the expander
  dialog.Key(TreeKey::Down);
  EXPECT_EQ(dialog.Selected(), dialog.Drives()[1]);

  dialog.Cancel();
  dialog.Key(TreeKey::Up);
  EXPECT_EQ(dialog.Selected(), dialog.Drives()[1]);
}

}  // namespace
