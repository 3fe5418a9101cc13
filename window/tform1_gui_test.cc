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
#include <FL/Fl_Browser.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "location/install_dir.h"
#include "platform/linux/linux_platform.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"
#include "widgets/fltk/button_view.h"
#include "widgets/fltk/combo_box_view.h"
#include "widgets/fltk/directory_list_box_view.h"
#include "widgets/fltk/drive_combo_box_view.h"
#include "widgets/fltk/fltk_dialogs.h"
#include "widgets/fltk/form_view.h"
#include "widgets/fltk/label_view.h"
#include "widgets/fltk/memo_view.h"
#include "widgets/fltk/testing/wait_for.h"
#include "widgets/fltk/view_style.h"
#include "widgets/tapplication.h"

namespace {

const Text kSavegames = "C:\\Anno\\savegame";

template <class View>
View* Find(Fl_Group& window) {
  for (int i = 0; i < window.children(); ++i)
    if (auto* view = dynamic_cast<View*>(window.child(i))) return view;
  return nullptr;
}

// Polls from inside a modal loop for the modal box; gives up after a few seconds, closing it.
struct BoxPoll {
  const std::function<void(Fl_Window&)>& inBox;
  bool seen = false;
  int tries = 0;

  static void Check(void* data) {
    auto& poll = *static_cast<BoxPoll*>(data);
    Fl_Window* box = Fl::modal();
    if (box && box->visible()) {
      poll.seen = true;
      poll.inBox(*box);
    } else if (++poll.tries < 250) {
      Fl::repeat_timeout(0.02, Check, data);
    } else if (box) {
      box->hide();
    }
  }
};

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
    unsetenv("TARNOQUELL_DPI");  // the design's density, whatever the caller's screen
  }
  // After the constructors, so that a derived fixture can add to the game first.
  void SetUp() override {
    application = std::make_unique<TApplication>(*system, dialogs);
    application->Initialize();
    application->Title = "Brannoc's Tarnoquell";
    Form1 = &application->CreateForm<TForm1>();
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

  Window XFocus() const {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(fl_display, &focus, &revert);
    return focus;
  }

  // Runs inBox inside the modal loop of the box that show opens, once the box is on the screen.
  static void WithBox(const std::function<void()>& show,
                      const std::function<void(Fl_Window&)>& inBox) {
    BoxPoll poll{inBox};
    Fl::add_timeout(0.02, BoxPoll::Check, &poll);
    show();
    Fl::remove_timeout(BoxPoll::Check, &poll);
    EXPECT_TRUE(poll.seen);
  }

  // No window manager runs and nothing focuses the window from outside: it takes the focus.
  void AwaitActivation() {
    ASSERT_TRUE(WaitFor([&] { return MemoText().starts_with("Anzahl Erzminen: "); }));
  }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  /// The platform the window stands on; a derived fixture may put another in its place.
  Platform* system = &platform;
  std::unique_ptr<TApplication> application;
  std::unique_ptr<FormView> view;
  ComboBoxView* combo = nullptr;
  MemoView* memo = nullptr;
  DirectoryListBoxView* folders = nullptr;
  LabelView* label = nullptr;
};

TEST_F(WindowTest, ComesUpAsLaidOutTakesTheFocusAndFillsItselfOnce) {
  EXPECT_STREQ(view->label(), "Form1");
  EXPECT_EQ(view->w(), 458);
  EXPECT_EQ(view->h(), 216);
  EXPECT_EQ(MemoText(), "");
  int labelWidth = label->w();

  AwaitActivation();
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
  AwaitActivation();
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
  AwaitActivation();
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
  // The three lines, wrapped at the memo's width, fit inside its frame: the English one too.
  Fl::flush();
  fl_font(memo->textfont(), memo->textsize());
  int lines = memo->count_lines(0, memo->buffer()->length(), true) + 1;
  EXPECT_LE(lines * fl_height(), memo->h() - Fl::box_dh(memo->box()) - 2) << lines;

  // A single click only highlights; Enter opens.
  y = folders->y() + 2 + 1 * 16 + 8;
  Xdotool("mousemove --window WINDOW " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  Fl::wait(0.2);
  EXPECT_TRUE(Form1->DirectoryListBox1.Directory().ends_with("leer"));
  Xdotool("key Return");
  ASSERT_TRUE(WaitFor([&] { return Form1->DirectoryListBox1.Directory() == "C:\\Anno"; }));
}

TEST_F(WindowTest, EscapeKeepsTheWindowAndCloseEndsTheProgram) {
  AwaitActivation();
  Xdotool("key Escape");
  Fl::wait(0.2);
  EXPECT_TRUE(view->shown());
  EXPECT_FALSE(application->Terminated);

  ButtonView* close = Find<ButtonView>(*view);
  Xdotool("mousemove --window WINDOW " + std::to_string(close->x() + 10) + " " +
          std::to_string(close->y() + 10) + " click 1");
  ASSERT_TRUE(WaitFor([&] { return application->Terminated; }));
  EXPECT_FALSE(view->shown());
}

TEST_F(WindowTest, BoxesAreCentredTitledAndHandTheFocusBackWithoutActivatingAgain) {
  AwaitActivation();
  FltkDialogs boxes(platform, [] { return Text("Brannoc's Tarnoquell f\xFCr Runde 1"); });
  Form1->Memo1.Clear();
  struct Case {
    void (FltkDialogs::*show)(const Text&);
    const char* closingKey;
  };
  for (Case box :
       {Case{&FltkDialogs::ShowMessage, "Return"}, Case{&FltkDialogs::ShowError, "Escape"}}) {
    SCOPED_TRACE(box.closingKey);
    WithBox([&] { (boxes.*box.show)("100% R&D @home"); },
            [&](Fl_Window& shown) {
              EXPECT_STREQ(shown.label(), "Brannoc's Tarnoquell f\xC3\xBCr Runde 1");
              EXPECT_NEAR(shown.x() + shown.w() / 2, Fl::w() / 2, 1);
              EXPECT_NEAR(shown.y() + shown.h() / 2, Fl::h() / 2, 1);
              EXPECT_EQ(XFocus(), fl_xid(&shown));
              Xdotool(std::string("key ") + box.closingKey);
            });
    EXPECT_TRUE(WaitFor([&] { return XFocus() == fl_xid(view.get()); }));
    EXPECT_EQ(Fl::focus(), combo);
  }
  Fl::wait(0.2);
  EXPECT_EQ(MemoText(), "");
}

// The same game with the savegame the window prefers.
struct WindowWithLastGameTest : WindowTest {
  WindowWithLastGameTest() { platform.AddFile(kSavegames + "\\lastgame.gam", lastgame.bytes); }
  GeneratedSavegame lastgame = GenerateSavegame(4, 3000);
};

TEST_F(WindowWithLastGameTest, FillsItselfWithTheLastGameUnfocusedFromOutside) {
  ASSERT_TRUE(WaitFor([&] { return std::string(view->label()) == "Brannoc's Tarnoquell"; }));
  EXPECT_EQ(MemoText(), "Anzahl Erzminen: " + std::to_string(lastgame.oreMines));
  EXPECT_EQ(Form1->ComboBox1.Item(combo->value()), "lastgame.gam");
  EXPECT_EQ(Form1->SavegameName.Caption(), "lastgame.gam");
}

// A home whose only Wine prefix is one of Steam's, holding the game; HOME points at it and
// WINEPREFIX is unset while it lasts.
class SteamHome {
 public:
  SteamHome() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "tarnoquell-steam-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    prefix = (root_ / ".local/share/Steam/steamapps/compatdata/2460/pfx").string();
    fs::path game = fs::path(prefix) / "drive_c/Games/ANNO1602";
    fs::create_directories(game / "SAVEGAME");
    fs::create_directories(fs::path(prefix) / "dosdevices");
    fs::create_directory_symlink("../drive_c", fs::path(prefix) / "dosdevices/c:");
    std::ofstream(fs::path(prefix) / "user.reg")
        << "WINE REGISTRY Version 2\n\n[Software\\\\ANNO1602] 1797420929\n"
           "\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\\\\\"\n";
    std::ofstream(game / "SAVEGAME/game07.gam", std::ios::binary)
        << GenerateSavegame(7, 3000).bytes;
    std::ofstream(game / "Game.dat", std::ios::binary) << NameTable({{7, "Dampfinsel"}});
    for (const char* name : {"HOME", "WINEPREFIX"}) {
      const char* value = getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("HOME", root_.c_str(), 1);
    unsetenv("WINEPREFIX");
  }
  ~SteamHome() {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    std::filesystem::current_path(folder_);
    std::filesystem::remove_all(root_);
  }

  std::string prefix;

 private:
  std::filesystem::path root_;
  std::filesystem::path folder_ = std::filesystem::current_path();
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The window over the real platform, which finds the game in the Steam prefix by itself.
struct WindowOverSteamTest : WindowTest {
  WindowOverSteamTest() { system = &linux; }
  ~WindowOverSteamTest() override { view.reset(); }
  SteamHome home;
  LinuxPlatform linux{WinePrefix::FromEnvironment(kGameKey, kInstallDirValue)};
};

TEST_F(WindowOverSteamTest, FillsItselfFromTheSteamPrefixAndNamesItOverTheDrives) {
  AwaitActivation();
  EXPECT_EQ(Form1->ComboBox1.Items(), (std::vector<Text>{"game07.gam"}));
  EXPECT_EQ(Form1->SavegameName.Caption(), "Dampfinsel");
  EXPECT_TRUE(dialogs.shown.empty());
  auto* drives = Find<DriveComboBoxView>(*view);
  ASSERT_TRUE(drives && drives->tooltip());
  EXPECT_EQ(std::string(drives->tooltip()),
            home.prefix + "/drive_c\nWine prefix (Steam):\n" + home.prefix);
}

// The same game on a screen of 192 pixels per inch, as the variable sets it.
struct WindowAt192DpiTest : WindowTest {
  WindowAt192DpiTest() { setenv("TARNOQUELL_DPI", "192", 1); }
  ~WindowAt192DpiTest() override { unsetenv("TARNOQUELL_DPI"); }
};

TEST_F(WindowAt192DpiTest, IsTwiceAsLargeWithTheFontOfItsDensityAndFolderLinesTwiceAsHigh) {
  EXPECT_EQ(application->PixelsPerInch, 192);
  EXPECT_EQ(view->w(), 2 * 458);
  EXPECT_EQ(view->h(), 2 * 216);
  ButtonView* close = Find<ButtonView>(*view);
  EXPECT_EQ((std::vector<int>{close->x(), close->y(), close->w(), close->h()}),
            (std::vector<int>{2 * 185, 2 * 184, 2 * 89, 2 * 25}));
  // 8 points at 192 pixels per inch, 21 pixels: Tahoma, as the raster font has no such size.
  EXPECT_STREQ(WindowFontFace(), "Tahoma");
  for (Fl_Fontsize size : {close->labelsize(), label->labelsize(), memo->textsize(),
                           combo->textsize(), folders->textsize()})
    EXPECT_EQ(size, 21);

  AwaitActivation();
  // Line 4 is the subfolder "leer"; lines are 32 pixels high below a 2-pixel frame.
  int x = folders->x() + 80;
  int y = folders->y() + 2 + 3 * 32 + 16;
  Xdotool("mousemove --window WINDOW " + std::to_string(x) + " " + std::to_string(y) +
          " click --repeat 2 --delay 80 1");
  ASSERT_TRUE(WaitFor([&] { return Form1->DirectoryListBox1.Directory().ends_with("leer"); }));
  EXPECT_EQ(folders->value(), 4);
}

TEST(ScreenDensityTest, TheVariableOverridesAndARoughMeasureCountsAsTheNearestStep) {
  struct Case {
    const char* variable;
    int pixelsPerInch;
  };
  // The virtual screen sets no Xft.dpi and reports 100 pixels per inch.
  FakePlatform platform;
  ScriptedDialogs dialogs;
  const Case cases[] = {{nullptr, 96}, {"120", 120},   {"143.6", 144}, {"", 96},
                        {"high", 96},  {"192dpi", 96}, {"0", 96},      {"100000", 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? c.variable : "unset");
    c.variable ? setenv("TARNOQUELL_DPI", c.variable, 1) : unsetenv("TARNOQUELL_DPI");
    TApplication application{platform, dialogs};
    application.Initialize();
    EXPECT_EQ(application.PixelsPerInch, c.pixelsPerInch);
  }
  unsetenv("TARNOQUELL_DPI");
  TApplication(platform, dialogs)
      .Initialize();  // the design's scale again for the views of later tests
}

TEST(WindowFontTest, IsWinesRasterFontInTheStrikeOfTheDensityElseTahomaAndEdgesScaleWithIt) {
  struct Case {
    const char* variable;
    const char* face;
    Fl_Fontsize size;
    int edge;
  };
  FakePlatform platform;
  ScriptedDialogs dialogs;
  // 8 points are 11, 13, 16 and 21 pixels high; the strikes that hold them 13, 16 and 20 high.
  // The 3-D edges are two lines of a design pixel each.
  const Case cases[] = {
      {"96", "MS Sans Serif", 13, 2},  {"120", "MS Sans Serif", 16, 3},
      {"144", "MS Sans Serif", 20, 3}, {"192", "Tahoma", 21, 4},
      {"168", "Tahoma", 19, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    setenv("TARNOQUELL_DPI", c.variable, 1);
    TApplication application{platform, dialogs};
    application.Initialize();
    EXPECT_STREQ(WindowFontFace(), c.face);
    EXPECT_EQ(WindowFontSize(), c.size);
    for (Fl_Boxtype box : {FL_UP_BOX, FL_DOWN_BOX, FL_UP_FRAME, FL_DOWN_FRAME}) {
      EXPECT_EQ(Fl::box_dx(box), c.edge);
      EXPECT_EQ(Fl::box_dh(box), 2 * c.edge);
    }
    // The raster font's bold is its regular face drawn a pixel wider a letter, as by Windows;
    // Tahoma has a bold face of its own.
    fl_font(WindowFont(false), WindowFontSize());
    double regular = fl_width("Anzahl Erzminen: 599");
    fl_font(WindowFont(true), WindowFontSize());
    double bold = fl_width("Anzahl Erzminen: 599");
    if (c.face == std::string("MS Sans Serif"))
      EXPECT_EQ(bold, regular + 20);
    else
      EXPECT_GT(bold, regular);
  }
  unsetenv("TARNOQUELL_DPI");
  TApplication(platform, dialogs).Initialize();
}

// Twenty-eight savegames: more than the opened drop-down list shows at once.
struct WindowWithManyGamesTest : WindowTest {
  WindowWithManyGamesTest() {
    for (int i = 2; i < 27; ++i) {
      std::string number = std::to_string(i);
      if (number.size() < 2) number = "0" + number;
      platform.AddFile(kSavegames + "\\game" + number + ".gam", GenerateSavegame(i, 3000).bytes);
    }
  }

  // Where the list opened by keys lay on the screen and which entries it showed; it is closed
  // from inside its loop once seen.
  struct Opened {
    int x = 0, y = 0, w = 0, h = 0;
    int lines = 0, highlighted = 0, firstShown = 0, lastShown = 0;
  };
  Opened Open(const std::string& keys) {
    static Opened opened;
    opened = {};
    Fl::add_timeout(0.02, Poll, &opened);
    Xdotool("key " + keys);
    EXPECT_TRUE(WaitFor([&] { return opened.lines > 0; }));
    Fl::remove_timeout(Poll, &opened);
    return opened;
  }
  static void Poll(void* data) {
    Fl_Window* popup = Fl::grab();
    auto* list = popup && popup->children() ? dynamic_cast<Fl_Browser*>(popup->child(0)) : nullptr;
    if (!list || !popup->visible()) {
      Fl::repeat_timeout(0.02, Poll, data);
      return;
    }
    Opened& opened = *static_cast<Opened*>(data);
    opened = {popup->x(), popup->y(), popup->w(), popup->h(), list->size(), list->value()};
    for (int line = 1; line <= list->size(); ++line)
      if (list->displayed(line)) {
        if (opened.firstShown == 0) opened.firstShown = line;
        opened.lastShown = line;
      }
    popup->hide();
  }
};

TEST_F(WindowWithManyGamesTest, TheDropDownListTakesWindowsKeysAndOpensBelowEightEntriesHigh) {
  AwaitActivation();
  ASSERT_EQ(Form1->ComboBox1.Count(), 28);
  struct Case {
    const char* key;
    int selected;
  };
  const Case cases[] = {
      {"End", 27},   {"Home", 0}, {"Home", 0}, {"Next", 7}, {"Next", 14}, {"End", 27},
      {"Prior", 20}, {"g", 21},   {"R", 27},   {"R", 27},   {"g", 0},     {"Down", 1},
  };
  int selected = 0;
  for (const Case& c : cases) {
    Form1->Memo1.Clear();
    Xdotool(std::string("key ") + c.key);
    if (c.selected == selected) {
      // A key that does not move the selection does not fill the window again.
      auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
      while (std::chrono::steady_clock::now() < until) Fl::wait(0.02);
      EXPECT_EQ(MemoText(), "") << c.key;
    } else {
      // The window follows every selection by the keys as it follows a pick.
      EXPECT_TRUE(WaitFor([&] { return MemoText().starts_with("Anzahl Erzminen: "); })) << c.key;
    }
    EXPECT_EQ(Form1->ComboBox1.ItemIndex(), c.selected) << c.key;
    EXPECT_EQ(combo->value(), c.selected) << c.key;
    selected = c.selected;
  }

  for (const char* keys : {"alt+Down", "F4"}) {
    Opened opened = Open(keys);
    EXPECT_EQ(opened.x, view->x() + combo->x()) << keys;
    EXPECT_EQ(opened.y, view->y() + combo->y() + combo->h()) << keys;
    EXPECT_EQ(opened.w, combo->w()) << keys;
    EXPECT_EQ(opened.lines, 28) << keys;
    EXPECT_EQ(opened.highlighted, 2) << keys;
    EXPECT_EQ(opened.firstShown, 2) << keys;
    EXPECT_EQ(opened.lastShown, 9) << keys;
  }
  // Closing the list without a pick leaves the selection.
  Fl::wait(0.1);
  EXPECT_EQ(Form1->ComboBox1.ItemIndex(), 1);
}

// What the window showed while the list was open, seen from inside the list's loop once the
// window had followed the keys to entry 8; the list is then closed with Escape.
struct SeenOpen {
  WindowWithManyGamesTest* test = nullptr;
  bool open = false;
  int selected = -1, field = -1, highlighted = 0;
  std::string memo;

  static void Poll(void* data) {
    auto& seen = *static_cast<SeenOpen*>(data);
    Fl_Window* popup = Fl::grab();
    auto* list = popup && popup->children() ? dynamic_cast<Fl_Browser*>(popup->child(0)) : nullptr;
    TForm1& form = *Form1;
    if (!list || form.ComboBox1.ItemIndex() != 8 || seen.test->MemoText().empty())
      return Fl::repeat_timeout(0.02, Poll, data);
    seen.open = popup->visible() && form.ComboBox1.DroppedDown();
    seen.selected = form.ComboBox1.ItemIndex();
    seen.field = seen.test->combo->value();
    seen.highlighted = list->value() - 1;
    seen.memo = seen.test->MemoText();
    seen.test->Xdotool("key Escape");
  }
};

TEST_F(WindowWithManyGamesTest, TheOpenListsKeysSelectAtOnceAndEscapeKeepsWhatTheySelected) {
  AwaitActivation();
  Xdotool("key Home");
  ASSERT_TRUE(WaitFor([&] { return Form1->ComboBox1.ItemIndex() == 0; }));
  Form1->Memo1.Clear();
  SeenOpen seen{this};
  Fl::add_timeout(0.02, SeenOpen::Poll, &seen);
  // Seven entries down and one more: the list's own page.
  Xdotool("key alt+Down Next Down");
  EXPECT_TRUE(WaitFor([&] { return !seen.memo.empty() && !Form1->ComboBox1.DroppedDown(); }));
  Fl::remove_timeout(SeenOpen::Poll, &seen);
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.selected, 8);
  EXPECT_EQ(seen.field, 8);
  EXPECT_EQ(seen.highlighted, 8);
  EXPECT_TRUE(seen.memo.starts_with("Anzahl Erzminen: ")) << seen.memo;
  EXPECT_EQ(Form1->ComboBox1.ItemIndex(), 8);
  EXPECT_EQ(combo->value(), 8);
}

}  // namespace
