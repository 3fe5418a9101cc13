// The real window under a virtual X screen, driven by X input through xdotool.
#include <gtest/gtest.h>  // before FLTK: Xlib defines None

// Before FLTK too: Xlib defines Button1, the name of a member of TForm1.
#include "window/tform1.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"
#include "widgets/fltk/button_view.h"
#include "widgets/fltk/combo_box_view.h"
#include "widgets/fltk/directory_list_box_view.h"
#include "widgets/fltk/form_view.h"
#include "widgets/fltk/label_view.h"
#include "widgets/fltk/memo_view.h"
#include "widgets/tapplication.h"

namespace {

const Text kSavegames = "C:\\Anno\\savegame";

// Processes events until done() holds; false after a few seconds without.
bool WaitFor(const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Fl::wait(0.02);
  }
  return true;
}

template <class View>
View* Find(Fl_Group& window) {
  for (int i = 0; i < window.children(); ++i)
    if (auto* view = dynamic_cast<View*>(window.child(i))) return view;
  return nullptr;
}

struct WindowTest : testing::Test {
  WindowTest() {
    platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Anno";
    platform.AddFile("C:\\Anno\\Game.dat", NameTable({{0,
                                                       "S\xFC"
                                                       "dk\xFCste"},
                                                      {1, "Erzberg"}}));
    platform.AddFile(kSavegames + "\\game00.gam", GenerateSavegame(1, 3000).bytes);
    platform.AddFile(kSavegames + "\\game01.gam", GenerateSavegame(2, 3000).bytes);
    platform.AddFile(kSavegames + "\\R&D @home.gam", GenerateSavegame(3, 3000).bytes);
    platform.AddFolder("C:\\Anno\\savegame\\leer");
    platform.currentDir = "C:\\";

    application.Initialize();
    application.Title = "Brannoc's Tarnoquell";
    Form1 = &application.CreateForm<TForm1>();
    view = std::make_unique<FormView>(*Form1);
    Form1->Show();
    EXPECT_TRUE(WaitFor([&] { return view->visible() && fl_xid(view.get()); }));
    Fl::flush();
    combo = Find<ComboBoxView>(*view);
    memo = Find<MemoView>(*view);
    folders = Find<DirectoryListBoxView>(*view);
    label = Find<LabelView>(*view);
  }
  ~WindowTest() override {
    view.reset();
    Form1 = nullptr;
  }

  // Sends X input to the window, as a user would.
  void Xdotool(std::string arguments) {
    std::string window = std::to_string(fl_xid(view.get()));
    for (size_t at; (at = arguments.find("WINDOW")) != std::string::npos;)
      arguments.replace(at, 6, window);
    std::string command = "xdotool " + arguments;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }

  std::string MemoText() const { return memo->buffer()->text(); }

  void Activate() {
    Xdotool("windowfocus --sync WINDOW");
    ASSERT_TRUE(WaitFor([&] { return MemoText().starts_with("Anzahl Erzminen: "); }));
  }

  ScriptedDialogs dialogs;
  FakePlatform platform{dialogs};
  ScopedPlatform scoped{platform};
  TApplication application;
  std::unique_ptr<FormView> view;
  ComboBoxView* combo = nullptr;
  MemoView* memo = nullptr;
  DirectoryListBoxView* folders = nullptr;
  LabelView* label = nullptr;
};

TEST_F(WindowTest, ComesUpAsLaidOutAndFillsItselfOnItsFirstFocus) {
  EXPECT_STREQ(view->label(), "Form1");
  EXPECT_EQ(view->w(), 458);
  EXPECT_EQ(view->h(), 216);
  EXPECT_EQ(MemoText(), "");
  int labelWidth = label->w();

  Activate();
  EXPECT_STREQ(view->label(), "Brannoc's Tarnoquell");
  EXPECT_EQ(Fl::focus(), combo) << (Fl::focus() ? typeid(*Fl::focus()).name() : "none");
  // The folder list moved to the savegame folder: the chain C:\, anno, savegame and a subfolder.
  EXPECT_EQ(folders->size(), 4);
  EXPECT_EQ(folders->value(), 3);
  // The first entry in the name order is selected, its name shown, the label sized to it.
  EXPECT_EQ(Form1->ComboBox1.Items(),
            (std::vector<Text>{"game00.gam", "game01.gam", "r&d @home.gam"}));
  EXPECT_EQ(combo->value(), 0);
  EXPECT_STREQ(combo->menu()[2].label(), "r&&d @@home.gam");
  EXPECT_NE(label->w(), labelWidth);
  EXPECT_EQ(Form1->SavegameName.Caption(),
            "S\xFC"
            "dk\xFCste");

  // Coming back to the window does not fill it again.
  Form1->Memo1.Clear();
  Xdotool("windowfocus --sync " + std::to_string(DefaultRootWindow(fl_display)));
  Xdotool("windowfocus --sync WINDOW");
  Fl::wait(0.2);
  EXPECT_EQ(MemoText(), "");
}

TEST_F(WindowTest, FollowsTheSelectionInTheDropDownList) {
  Activate();
  Xdotool("key Down");
  ASSERT_TRUE(WaitFor([&] { return Form1->SavegameName.Caption() == "Erzberg"; }));
  EXPECT_EQ(combo->value(), 1);

  // A pick from the pop-up list.
  combo->value(2);
  combo->do_callback();
  EXPECT_EQ(Form1->SavegameName.Caption(), "r&d @home.gam");
  EXPECT_TRUE(MemoText().starts_with("Anzahl Erzminen: ")) << MemoText();
}

TEST_F(WindowTest, OpensAFolderOnDoubleClickAndOnEnter) {
  Activate();
  // Line 4 is the subfolder "leer"; lines are 16 pixels high below a 2-pixel frame.
  int x = folders->x() + 40;
  int y = folders->y() + 2 + 3 * 16 + 8;
  Xdotool("mousemove --window WINDOW " + std::to_string(x) + " " + std::to_string(y) +
          " click --repeat 2 --delay 80 1");
  ASSERT_TRUE(WaitFor([&] { return Form1->DirectoryListBox1.Directory().ends_with("leer"); }));
  EXPECT_EQ(Form1->ComboBox1.Count(), 0);
  EXPECT_EQ(Form1->SavegameName.Caption(), "");
  EXPECT_TRUE(MemoText().starts_with("Kein Savegame von velmoras Wettbewerb")) << MemoText();
  EXPECT_EQ(folders->value(), 4);

  // A single click only highlights; Enter opens.
  y = folders->y() + 2 + 1 * 16 + 8;
  Xdotool("mousemove --window WINDOW " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  Fl::wait(0.2);
  EXPECT_TRUE(Form1->DirectoryListBox1.Directory().ends_with("leer"));
  Xdotool("key Return");
  ASSERT_TRUE(WaitFor([&] { return Form1->DirectoryListBox1.Directory() == "C:\\Anno"; }));
}

TEST_F(WindowTest, EscapeKeepsTheWindowAndCloseEndsTheProgram) {
  Activate();
  Xdotool("key Escape");
  Fl::wait(0.2);
  EXPECT_TRUE(view->shown());
  EXPECT_FALSE(application.Terminated);

  ButtonView* close = Find<ButtonView>(*view);
  Xdotool("mousemove --window WINDOW " + std::to_string(close->x() + 10) + " " +
          std::to_string(close->y() + 10) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return application.Terminated; }));
  EXPECT_FALSE(view->shown());
}

}  // namespace
