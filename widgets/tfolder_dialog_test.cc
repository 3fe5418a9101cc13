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

}  // namespace
