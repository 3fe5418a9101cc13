// The folder dialog's window under a virtual X screen, driven by X input through xdotool.
#include <gtest/gtest.h>  // before FLTK: Xlib defines None

#include "widgets/fltk/folder_dialog_view.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/fltk/testing/wait_for.h"
#include "widgets/tapplication.h"
#include "widgets/tfolder_dialog.h"

namespace {

Window XFocus() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(fl_display, &focus, &revert);
  return focus;
}

// Gives a window the keyboard focus once it is on the screen, as a window manager would.
void Focus(Fl_Window& window) {
  window.wait_for_expose();
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
}

// Acts once the dialog's window is on the screen, from inside its modal loop.
struct Script {
  FolderDialogView& view;
  std::function<void()> act;
  bool acted = false;

  static void Step(void* data) {
    auto& script = *static_cast<Script*>(data);
    if (!script.view.visible() || !fl_xid(&script.view))
      return Fl::repeat_timeout(0.02, Step, data);
    script.acted = true;
    script.act();
  }
};

// An empty home folder of its own for every test.
std::string MakeHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "folder-dialog-XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Ends a modal loop that the test's input did not end.
void Watchdog(void* dialog) { static_cast<TFolderDialog*>(dialog)->Cancel(); }

// Drive C: holds a few folders, D: is described. The fake platform lists names in lower case.
// An owner window with a button stands for the program's window.
struct FolderDialogViewTest : testing::Test {
  FolderDialogViewTest() {
    for (const char* folder : {"C:\\Games\\Anno\\savegame", "C:\\Windows", "D:\\"})
      platform.AddFolder(folder);
    platform.drives = {{'C', ""}, {'D', "/media/data"}};
    // FLTK keeps the user's preference files in the home folder.
    setenv("HOME", home.c_str(), 1);
    // Among what it sets up: FLTK's options, which the tree and the buttons read.
    application.Initialize();
    ownerButton->callback([](Fl_Widget*, void* clicks) { ++*static_cast<int*>(clicks); },
                          &ownerClicks);
    owner.end();
    owner.show();
    Focus(owner);
    Open();
  }

  ~FolderDialogViewTest() override {
    view.reset();
    owner.hide();
    EXPECT_TRUE(std::filesystem::is_empty(home)) << "the dialog wrote a file in " << home;
    std::filesystem::remove_all(home);
    if (previousHome) setenv("HOME", previousHome->c_str(), 1);
  }

  // A dialog that has not been shown yet, in place of the one before.
  void Open() {
    view.reset();
    dialog = std::make_unique<TFolderDialog>(platform,
                                             "Please select your 1602 installation directory:");
    view = std::make_unique<FolderDialogView>(*dialog, "Brannoc's Tarnoquell f\xFCr Runde 1");
  }

  // Sends X input, as a user would; WINDOW stands for the dialog's window.
  void Xdotool(std::string arguments) {
    if (view) {
      std::string window = std::to_string(fl_xid(view.get()));
      for (size_t at; (at = arguments.find("WINDOW")) != std::string::npos;)
        arguments.replace(at, 6, window);
    }
    std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  // Clicks count times on the middle of a rectangle in the dialog's window.
  void Click(int x, int y, int w, int h, int count = 1) {
    Xdotool("mousemove --window WINDOW " + std::to_string(x + w / 2) + " " +
            std::to_string(y + h / 2) + " click --repeat " + std::to_string(count) +
            " --delay 80 1");
  }
  void Click(const Fl_Widget& widget) { Click(widget.x(), widget.y(), widget.w(), widget.h()); }
  void ClickLabel(const Fl_Tree_Item* item, int count = 1) {
    ASSERT_TRUE(item);
    Click(item->label_x(), item->label_y(), item->label_w(), item->label_h(), count);
  }

  // Shows the window without its modal loop, so that the test can act step by step.
  void Show() {
    view->show();
    Focus(*view);
    Fl::flush();
  }

  // Runs the dialog to its end, with act as the user's input once it is on the screen.
  void Run(std::function<void()> act) {
    Script script{*view, std::move(act)};
    Fl::add_timeout(0.02, Script::Step, &script);
    Fl::add_timeout(5, Watchdog, dialog.get());
    view->Run();
    bool timedOut = !Fl::has_timeout(Watchdog, dialog.get());
    Fl::remove_timeout(Script::Step, &script);
    Fl::remove_timeout(Watchdog, dialog.get());
    EXPECT_TRUE(script.acted);
    EXPECT_FALSE(timedOut) << "the input did not end the dialog";
  }

  std::optional<std::string> previousHome =
      std::getenv("HOME") ? std::optional<std::string>(std::getenv("HOME")) : std::nullopt;
  std::string home = MakeHome();
  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  Fl_Window owner{0, 0, 200, 100, "Owner"};
  Fl_Button* ownerButton = new Fl_Button(0, 0, 200, 100, "Owner's button");
  int ownerClicks = 0;
  std::unique_ptr<TFolderDialog> dialog;
  std::unique_ptr<FolderDialogView> view;
};

TEST_F(FolderDialogViewTest, OpensModalCentredAndTitledOnTheDrivesWithNothingSelected) {
  Show();
  EXPECT_STREQ(view->label(), "Brannoc's Tarnoquell f\xC3\xBCr Runde 1");
  EXPECT_EQ(Fl::modal(), view.get());
  EXPECT_NEAR(view->x() + view->w() / 2, Fl::w() / 2, 1);
  EXPECT_NEAR(view->y() + view->h() / 2, Fl::h() / 2, 1);
  const Fl_Tree_Item* drives = view->Tree().root();
  ASSERT_EQ(drives->children(), 2);
  EXPECT_STREQ(drives->child(0)->label(), "C:");
  EXPECT_STREQ(drives->child(1)->label(), "D:  /media/data");
  EXPECT_EQ(view->Tree().first_selected_item(), nullptr);
  EXPECT_FALSE(view->OkButton().active());

  // The owner takes no input while the dialog is open.
  Xdotool("mousemove --window " + std::to_string(fl_xid(&owner)) + " 100 50 click 1");
  Fl::wait(0.3);
  EXPECT_EQ(ownerClicks, 0);
}

TEST_F(FolderDialogViewTest, ADoubleClickOpensAClickSelectsAndOkGivesTheFolder) {
  Show();
  int c = dialog->Drives()[0];
  ClickLabel(view->Item(c), 2);
  ASSERT_TRUE(WaitFor([&] { return dialog->Nodes()[c].expanded; }));
  Fl::flush();
  ASSERT_EQ(view->Item(c)->children(), 2);
  EXPECT_STREQ(view->Item(c)->child(0)->label(), "games");
  EXPECT_STREQ(view->Item(c)->child(1)->label(), "windows");
  int games = dialog->Nodes()[c].children[0];
  ClickLabel(view->Item(games));
  ASSERT_TRUE(WaitFor([&] { return dialog->Selected() == games; }));
  EXPECT_TRUE(view->OkButton().active());
  Click(view->OkButton());
  ASSERT_TRUE(WaitFor([&] { return dialog->Closed(); }));
  EXPECT_EQ(dialog->Result(), "C:\\games");
  EXPECT_FALSE(view->shown());
}

TEST_F(FolderDialogViewTest, KeysMoveTheSelectionAndOpenEnterConfirmsAndTheFocusGoesBack) {
  struct Case {
    const char* keys;
    const char* result;
  };
  const Case cases[] = {
      // The first arrow moves on from the first drive, where the caret stands.
      {"Down Return", "D:\\"},
      {"Right Right Down Return", "C:\\windows"},
      {"Right Right Right Right Return", "C:\\games\\anno"},
      {"Right Right Right Left Left End Home Return", "C:\\"},
      {"Right w Return", "C:\\windows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Open();
    Run([&] { Xdotool(std::string("key ") + c.keys); });
    EXPECT_EQ(dialog->Result(), c.result);
    // The tree's caret is on the selected folder.
    EXPECT_EQ(view->Tree().get_item_focus(), view->Item(dialog->Selected()));
    EXPECT_FALSE(view->shown());
    EXPECT_TRUE(WaitFor([&] { return XFocus() == fl_xid(&owner); }));
  }
}

TEST_F(FolderDialogViewTest, KeysScrollTheSelectionIntoSightAsLittleAsTheyMust) {
  for (int i = 0; i < 30; ++i) platform.AddFolder("C:\\Folder" + std::to_string(10 + i));
  Open();
  Show();
  Xdotool("key Right");
  ASSERT_TRUE(WaitFor([&] { return dialog->Nodes()[dialog->Drives()[0]].expanded; }));
  Fl_Tree& tree = view->Tree();
  auto inSight = [&](int node) {
    Fl::flush();
    const Fl_Tree_Item* item = view->Item(node);
    return item && item->y() >= tree.y() && item->y() + item->h() <= tree.y() + tree.h();
  };
  int last = dialog->ShownNodes().back();
  Xdotool("key End");
  ASSERT_TRUE(WaitFor([&] { return dialog->Selected() == last; }));
  EXPECT_TRUE(inSight(last));
  // The last row at the bottom: the one above is in sight too.
  EXPECT_TRUE(inSight(dialog->ShownNodes().end()[-2]));
  EXPECT_FALSE(inSight(dialog->Drives()[0]));
  Xdotool("key Home");
  ASSERT_TRUE(WaitFor([&] { return dialog->Selected() == dialog->Drives()[0]; }));
  EXPECT_TRUE(inSight(dialog->Drives()[0]));
  EXPECT_FALSE(inSight(last));
  // A page down moves by as many rows as are in sight, the first row just out of it.
  Xdotool("key Next");
  ASSERT_TRUE(WaitFor([&] { return dialog->Selected() != dialog->Drives()[0]; }));
  std::vector<int> shown = dialog->ShownNodes();
  int row =
      static_cast<int>(std::find(shown.begin(), shown.end(), dialog->Selected()) - shown.begin());
  EXPECT_TRUE(inSight(dialog->Selected()));
  EXPECT_TRUE(inSight(shown[static_cast<size_t>(row - 1)]));
  EXPECT_GT(row, 10);
  EXPECT_FALSE(inSight(dialog->Drives()[0]));
}

TEST_F(FolderDialogViewTest, EnterWithNothingSelectedKeepsTheDialogOpen) {
  Show();
  Xdotool("key Return");
  Fl::wait(0.3);
  EXPECT_FALSE(dialog->Closed());
  EXPECT_TRUE(view->shown());
}

TEST_F(FolderDialogViewTest, EscapeCancelAndTheCloseBoxGiveNothing) {
  struct Case {
    const char* name;
    std::function<void()> act;
  };
  std::vector<Case> cases = {
      {"Escape", [&] { Xdotool("key Down Escape"); }},
      {"Cancel", [&] { Click(view->CancelButton()); }},
      // Without a window manager there is no close box to click; it calls the callback.
      {"close box", [&] { view->do_callback(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    Run(c.act);
    EXPECT_TRUE(dialog->Closed());
    EXPECT_EQ(dialog->Result(), std::nullopt);
    EXPECT_FALSE(view->shown());
  }
}

}  // namespace
