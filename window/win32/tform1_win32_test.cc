// The main window on native controls, driven in-process by the window messages a user's input
// produces. Runs under Wine's null display driver, or on a desktop.
#include "window/tform1.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"
#include "widgets/tapplication.h"
#include "widgets/win32/form_view.h"
#include "widgets/win32/message_loop.h"
#include "widgets/win32/view_fonts.h"

namespace {

const Text kTitle = "Brannoc's Tarnoquell";
const Text kSavegames = "C:\\Anno\\savegame";
const char kFallback[] =
    "Kein Savegame von velmoras Wettbewerb in diesem Verzeichnis gefunden.\r\n\r\n"
    "No savegame of velmora's competition found in this folder.";

std::string WindowText(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::vector<std::string> ComboEntries(HWND combo) {
  std::vector<std::string> entries;
  for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i) {
    char text[512] = "";
    SendMessageA(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

std::vector<std::string> ListEntries(HWND list) {
  std::vector<std::string> entries;
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
    char text[512] = "";
    SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

int Selected(HWND control, UINT getSelection) {
  return static_cast<int>(SendMessageA(control, getSelection, 0, 0));
}

LOGFONTA FontOf(HWND window) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

// Left, top, width and height; a control's within its parent's client area.
std::vector<int> Bounds(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  if (HWND parent = GetParent(window))
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

// How far a drop-down list's selection field and its frame reach beyond the height of its font:
// the field's margin, then the frame's.
std::pair<int, int> FieldMargins(HWND combo) {
  HDC dc = GetDC(combo);
  HGDIOBJ previous =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(combo, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(combo, dc);
  int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  return {field - metrics.tmHeight, Bounds(combo)[3] - field};
}

// A key pressed and released on window, through the event loop's dialog keys.
void PressKey(HWND window, WPARAM key, bool shift = false) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  SetKeyboardState(keys);
  PostMessageA(window, WM_KEYDOWN, key, 1);
  PostMessageA(window, WM_KEYUP, key, 0xC0000001);
  ProcessPendingMessages();
  keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

// A click of the left button at x, y of window's client area; a double click when twice.
void Click(HWND window, int x, int y, bool twice = false) {
  LPARAM at = MAKELPARAM(x, y);
  PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(window, WM_LBUTTONUP, 0, at);
  if (twice) {
    PostMessageA(window, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
  }
  ProcessPendingMessages();
}

// The game of every test, and its window created but not shown.
struct Window {
  explicit Window(const Text& startFolder = "C:\\") {
    platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Anno";
    platform.AddFile("C:\\Anno\\Game.dat", NameTable({{0,
                                                       "S\xFC"
                                                       "dk\xFCste"},
                                                      {1, "Erzberg"}}));
    AddSavegame("game00.gam", 1);
    AddSavegame("game01.gam", 2);
    AddSavegame("R&D @home.gam", 3);
    platform.AddFolder(kSavegames + "\\leer");
    platform.AddFolder("D:\\spiele");
    platform.drives = {{'C', ""}, {'D', "Daten"}, {'E', ""}};
    platform.unreadyDrives = {'E'};
    platform.SetCurrentDir(startFolder);

    application.Initialize();
    application.Title = kTitle;
    Form1 = &application.CreateForm<TForm1>();
    view = std::make_unique<FormView>(*Form1);
  }
  ~Window() {
    view.reset();
    Form1 = nullptr;
  }

  void AddSavegame(const Text& name, uint64_t seed) {
    GeneratedSavegame savegame = GenerateSavegame(seed, 3000);
    mines[name] = savegame.oreMines;
    platform.AddFile(kSavegames + "\\" + name, savegame.bytes);
  }
  std::string Report(const Text& name) { return "Anzahl Erzminen: " + std::to_string(mines[name]); }

  // Shows the window and handles what follows: the focus, the activation, the filling.
  void Show() {
    Form1->Show();
    ProcessPendingMessages();
  }

  HWND Of(const TControl& control) const { return view->Handle(control); }
  HWND Combo() const { return Of(Form1->ComboBox1); }
  HWND Memo() const { return Of(Form1->Memo1); }
  HWND Folders() const { return Of(Form1->DirectoryListBox1); }
  HWND Drives() const { return Of(Form1->DriveComboBox1); }
  HWND Close() const { return Of(Form1->Button1); }
  HWND Label() const { return Of(Form1->SavegameName); }

  ScriptedDialogs dialogs;
  FakePlatform platform;
  TApplication application{platform, dialogs};
  std::map<Text, int64_t> mines;
  std::unique_ptr<FormView> view;
};

struct NativeWindowTest : testing::Test, Window {};

TEST_F(NativeWindowTest, ComesUpAsLaidOutAtNinetySixPixelsPerInch) {
  HWND window = view->Handle();
  EXPECT_EQ(WindowText(window), "Form1");
  EXPECT_EQ(Bounds(window), (std::vector<int>{343, 112, 466, 243}));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 458);
  EXPECT_EQ(client.bottom, 216);
  EXPECT_TRUE(GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME);
  EXPECT_EQ(GetClassLongPtrA(window, GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);

  struct Case {
    const char* name;
    HWND control;
    std::vector<int> bounds;
    bool bold;
  };
  const Case cases[] = {
      {"ComboBox1", Combo(), {48, 16, 185, 21}, true},
      {"Memo1", Memo(), {48, 72, 185, 97}, false},
      {"DirectoryListBox1", Folders(), {264, 16, 145, 121}, false},
      {"DriveComboBox1", Drives(), {264, 150, 145, 19}, false},
      {"Button1", Close(), {185, 184, 89, 25}, false},
  };
  LOGFONTA design = WindowLogFont(96);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A drop-down list's window is as high as the closed list: the open one is a window apart.
    std::vector<int> bounds = Bounds(c.control);
    EXPECT_EQ(bounds, c.bounds);
    LOGFONTA font = FontOf(c.control);
    EXPECT_EQ(font.lfWeight, c.bold ? FW_BOLD : FW_NORMAL);
    EXPECT_EQ(font.lfHeight, design.lfHeight);
    EXPECT_STREQ(font.lfFaceName, design.lfFaceName);
  }
  if (std::string(design.lfFaceName) == "MS Sans Serif") {
    EXPECT_EQ(design.lfHeight, -11);
  }
  EXPECT_EQ(SendMessageA(Folders(), LB_GETITEMHEIGHT, 0, 0), 16);

  // The label sizes itself to its bold text.
  EXPECT_EQ(WindowText(Label()), "Savegame Name");
  EXPECT_EQ(FontOf(Label()).lfWeight, FW_BOLD);
  std::vector<int> label = Bounds(Label());
  EXPECT_EQ(label[0], 48);
  EXPECT_EQ(label[1], 48);
  Form1->SavegameName.SetCaption("Savegame Name, longer");
  EXPECT_GT(Bounds(Label())[2], label[2]);
  EXPECT_EQ(Bounds(Label())[3], label[3]);
  EXPECT_TRUE(GetWindowLongA(Label(), GWL_STYLE) & SS_NOPREFIX);

  // The memo wraps its lines and has no scroll bars.
  LONG memo = GetWindowLongA(Memo(), GWL_STYLE);
  EXPECT_TRUE(memo & ES_MULTILINE);
  EXPECT_FALSE(memo & (WS_HSCROLL | WS_VSCROLL | ES_AUTOHSCROLL));
}

// A label is drawn on the form: a long one runs under the folder list, which stays whole.
TEST_F(NativeWindowTest, ALongLabelRunsUnderTheFolderList) {
  Show();
  Form1->SavegameName.SetCaption(std::string(60, 'W'));
  ProcessPendingMessages();
  std::vector<int> folders = Bounds(Folders());
  std::vector<int> label = Bounds(Label());
  ASSERT_GT(label[0] + label[2], folders[0] + 8);
  POINT under = {folders[0] + 4, label[1] + label[3] / 2};
  EXPECT_EQ(ChildWindowFromPointEx(view->Handle(), under, CWP_SKIPTRANSPARENT), Folders());
  EXPECT_EQ(ChildWindowFromPointEx(view->Handle(), {under.x - 8, under.y}, CWP_SKIPTRANSPARENT),
            Label());

  // What the label may paint leaves out the list: it stands under every control.
  HRGN paintable = CreateRectRgn(0, 0, 0, 0);
  HDC dc = GetDC(Label());
  int got = GetRandomRgn(dc, paintable, SYSRGN);  // in screen coordinates
  ReleaseDC(Label(), dc);
  ASSERT_EQ(got, 1);
  MapWindowPoints(view->Handle(), nullptr, &under, 1);
  EXPECT_FALSE(PtInRegion(paintable, under.x, under.y));
  EXPECT_TRUE(PtInRegion(paintable, under.x - 8, under.y));
  EXPECT_EQ(GetWindow(Label(), GW_HWNDNEXT), nullptr);
  DeleteObject(paintable);
}

// Closes the modal box of this thread once it is up, as its OK button would.
void CALLBACK CloseModalBox(HWND, UINT, UINT_PTR timer, DWORD) {
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND box, LPARAM) -> BOOL {
        char name[16] = "";
        GetClassNameA(box, name, sizeof name);
        if (std::string(name) != "#32770" || !IsWindowVisible(box)) return TRUE;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        return FALSE;
      },
      0);
  KillTimer(nullptr, timer);
}

TEST_F(NativeWindowTest, ActivatesOnceWhenItsFirstControlTakesTheFocus) {
  Show();
  EXPECT_EQ(GetFocus(), Combo());
  EXPECT_EQ(WindowText(view->Handle()), kTitle);
  // Sequence A: the folder list moved to the savegame folder, and the window was filled for it.
  EXPECT_EQ(ListEntries(Folders()), (std::vector<std::string>{"C:\\", "Anno", "savegame", "leer"}));
  EXPECT_EQ(Selected(Folders(), LB_GETCURSEL), 2);
  EXPECT_EQ(ComboEntries(Combo()),
            (std::vector<std::string>{"game00.gam", "game01.gam", "r&d @home.gam"}));
  EXPECT_EQ(Selected(Combo(), CB_GETCURSEL), 0);
  EXPECT_EQ(WindowText(Label()),
            "S\xFC"
            "dk\xFCste");
  EXPECT_EQ(WindowText(Memo()), Report("game00.gam"));
  EXPECT_EQ(ComboEntries(Drives()), (std::vector<std::string>{"C:", "D:  Daten", "E:"}));
  EXPECT_EQ(Selected(Drives(), CB_GETCURSEL), 0);

  // Leaving the window and coming back, and a modal box closing, do not activate it again.
  Form1->Memo1.Clear();
  HWND other = CreateWindowExA(0, "STATIC", "other", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  ProcessPendingMessages();
  EXPECT_NE(GetFocus(), Combo());
  SetActiveWindow(view->Handle());
  ProcessPendingMessages();
  DestroyWindow(other);
  EXPECT_EQ(GetFocus(), Combo());
  SetTimer(nullptr, 0, 20, CloseModalBox);
  MessageBoxA(view->Handle(), "Text", kTitle.c_str(), MB_OK);
  ProcessPendingMessages();
  EXPECT_EQ(GetFocus(), Combo());
  EXPECT_EQ(WindowText(Memo()), "");
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(NativeWindowActivationTest, FillsTheWindowOrLeavesItAsTheGameAllows) {
  struct Case {
    const char* name;
    Text startFolder;
    bool registered;
    std::vector<Text> shown;
    std::string label;
    std::string memo;
  };
  std::string name0 =
      "S\xFC"
      "dk\xFCste";
  const Case cases[] = {
      // Sequence B: started in the savegame folder, the folder list does not move.
      {"B", kSavegames, true, {}, name0, ""},
      // Sequence C: no game found, the user cancels the folder dialog.
      {"C",
       "C:\\",
       false,
       {"browse: Please select your 1602 installation directory:",
        "message: Cannot find your 1602 installation directory"},
       "Savegame Name",
       kFallback},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Window window(c.startFolder);
    if (!c.registered) window.platform.registry.clear();
    window.Show();
    EXPECT_EQ(WindowText(window.view->Handle()), kTitle);
    EXPECT_EQ(window.dialogs.shown, c.shown);
    EXPECT_EQ(WindowText(window.Label()), c.label);
    EXPECT_EQ(WindowText(window.Memo()), c.memo.empty() ? window.Report("game00.gam") : c.memo);
  }
}

TEST_F(NativeWindowTest, FollowsTheUsersSelectionInTheDropDownList) {
  Show();
  // Sequence D, by the keyboard in the closed list and by a pick from the open one.
  PressKey(Combo(), VK_DOWN);
  EXPECT_EQ(Selected(Combo(), CB_GETCURSEL), 1);
  EXPECT_EQ(WindowText(Label()), "Erzberg");
  EXPECT_EQ(WindowText(Memo()), Report("game01.gam"));

  SendMessageA(Combo(), CB_SETCURSEL, 2, 0);
  SendMessageA(view->Handle(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Combo()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Combo()));
  EXPECT_EQ(Form1->ComboBox1.ItemIndex(), 2);
  EXPECT_EQ(WindowText(Label()), "r&d @home.gam");
  EXPECT_EQ(WindowText(Memo()), Report("R&D @home.gam"));
}

TEST_F(NativeWindowTest, OpensAFolderOnDoubleClickOrEnterAndASingleClickOnlyHighlights) {
  Show();
  const int line = static_cast<int>(SendMessageA(Folders(), LB_GETITEMHEIGHT, 0, 0));
  // Line 4 is the subfolder "leer".
  Click(Folders(), 40, 3 * line + line / 2);
  EXPECT_EQ(Selected(Folders(), LB_GETCURSEL), 3);
  EXPECT_EQ(Form1->DirectoryListBox1.Directory(), kSavegames);
  EXPECT_EQ(WindowText(Memo()), Report("game00.gam"));

  // Sequence E.
  Click(Folders(), 40, 3 * line + line / 2, true);
  EXPECT_EQ(Form1->DirectoryListBox1.Directory(), kSavegames + "\\leer");
  EXPECT_EQ(ListEntries(Folders()), (std::vector<std::string>{"C:\\", "Anno", "savegame", "leer"}));
  EXPECT_EQ(Selected(Folders(), LB_GETCURSEL), 3);
  EXPECT_EQ(SendMessageA(Combo(), CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(WindowText(Label()), "");
  EXPECT_EQ(WindowText(Memo()), kFallback);

  Click(Folders(), 40, 1 * line + line / 2);
  PressKey(Folders(), VK_RETURN);
  EXPECT_EQ(Form1->DirectoryListBox1.Directory(), "C:\\Anno");
  EXPECT_EQ(ListEntries(Folders()), (std::vector<std::string>{"C:\\", "Anno", "savegame"}));
  EXPECT_TRUE(IsWindowVisible(view->Handle()));
}

TEST_F(NativeWindowTest, PicksADriveAndReportsOneThatCannotBeEntered) {
  Show();
  // Sequence F.
  PressKey(Drives(), VK_DOWN);
  EXPECT_EQ(Form1->DirectoryListBox1.Directory(), "D:\\");
  EXPECT_EQ(ListEntries(Folders()), (std::vector<std::string>{"D:\\", "spiele"}));
  EXPECT_EQ(WindowText(Memo()), kFallback);
  EXPECT_TRUE(dialogs.shown.empty());

  // The error of the handler reaches the error box; the window keeps what it showed.
  PressKey(Drives(), VK_DOWN);
  EXPECT_EQ(dialogs.shown, std::vector<Text>{"error: Cannot enter the folder E:\\."});
  EXPECT_EQ(Selected(Drives(), CB_GETCURSEL), 2);
  EXPECT_EQ(Form1->DirectoryListBox1.Directory(), "D:\\");
  EXPECT_EQ(ListEntries(Folders()), (std::vector<std::string>{"D:\\", "spiele"}));
}

TEST_F(NativeWindowTest, TabAndShiftTabFollowTheTabOrder) {
  Show();
  const HWND order[] = {Combo(), Memo(), Folders(), Drives(), Close(), Combo()};
  for (size_t i = 1; i < std::size(order); ++i) {
    PressKey(GetFocus(), VK_TAB);
    EXPECT_EQ(GetFocus(), order[i]) << i;
  }
  for (size_t i = std::size(order) - 1; i-- > 0;) {
    PressKey(GetFocus(), VK_TAB, true);
    EXPECT_EQ(GetFocus(), order[i]) << i;
  }
  EXPECT_EQ(WindowText(Memo()), Report("game00.gam"));
}

TEST(NativeWindowCloseTest, EscapeKeepsTheWindowCloseAndTheTitleBarEndTheProgram) {
  enum Way { kClick, kEnter, kTitleBar };
  for (Way way : {kClick, kEnter, kTitleBar}) {
    SCOPED_TRACE(way);
    Window window;
    window.Show();
    for (HWND control : {window.Combo(), window.Memo(), window.Folders()})
      PressKey(control, VK_ESCAPE);
    PressKey(window.Combo(), VK_RETURN);
    EXPECT_TRUE(IsWindowVisible(window.view->Handle()));
    EXPECT_FALSE(window.application.Terminated);

    // Sequence G.
    if (way == kClick) {
      SendMessageA(window.Close(), BM_CLICK, 0, 0);
    } else if (way == kEnter) {
      SetFocus(window.Close());
      PressKey(window.Close(), VK_RETURN);
    } else {
      SendMessageA(window.view->Handle(), WM_CLOSE, 0, 0);
    }
    EXPECT_TRUE(window.application.Terminated);
    EXPECT_FALSE(IsWindowVisible(window.view->Handle()));
  }
}

TEST_F(NativeWindowTest, ScalesWithTheDensityOfTheMonitorAndBack) {
  Show();
  std::pair<int, int> designMargins = FieldMargins(Combo());
  RECT twice = {343, 112, 343 + 2 * 466, 112 + 2 * 243};
  SendMessageA(view->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
               reinterpret_cast<LPARAM>(&twice));
  EXPECT_EQ(Bounds(view->Handle()), (std::vector<int>{343, 112, 2 * 466, 2 * 243}));
  EXPECT_EQ(Bounds(Close()), (std::vector<int>{2 * 185, 2 * 184, 2 * 89, 2 * 25}));
  // The drop-down list's field follows its font, so its text stands in it as at the layout's
  // density; the drive selector, drawn by the view, keeps the layout's height.
  std::vector<int> combo = Bounds(Combo());
  combo.pop_back();
  EXPECT_EQ(combo, (std::vector<int>{2 * 48, 2 * 16, 2 * 185}));
  EXPECT_EQ(FieldMargins(Combo()), designMargins);
  EXPECT_EQ(Bounds(Drives()), (std::vector<int>{2 * 264, 2 * 150, 2 * 145, 2 * 19}));
  EXPECT_EQ(SendMessageA(Folders(), LB_GETITEMHEIGHT, 0, 0), 32);
  EXPECT_EQ(FontOf(Memo()).lfHeight, WindowLogFont(192).lfHeight);
  EXPECT_EQ(FontOf(Label()).lfWeight, FW_BOLD);
  EXPECT_EQ(WindowText(Memo()), Report("game00.gam"));

  RECT design = {343, 112, 343 + 466, 112 + 243};
  SendMessageA(view->Handle(), WM_DPICHANGED, MAKEWPARAM(96, 96),
               reinterpret_cast<LPARAM>(&design));
  EXPECT_EQ(Bounds(Close()), (std::vector<int>{185, 184, 89, 25}));
  EXPECT_EQ(Bounds(Drives()), (std::vector<int>{264, 150, 145, 19}));
  EXPECT_EQ(Bounds(Combo()), (std::vector<int>{48, 16, 185, 21}));
  EXPECT_EQ(FontOf(Memo()).lfHeight, WindowLogFont(96).lfHeight);
}

}  // namespace
