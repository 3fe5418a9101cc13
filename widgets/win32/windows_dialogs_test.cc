#include "widgets/win32/windows_dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>
// windows.h first: the shell's headers build on it.
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/windows/scratch_space.h"

namespace {

const Text kTitle = "Brannoc's Tarnoquell";

// What a box showed while it was open, read from another thread.
struct SeenBox {
  bool found = false;
  std::string title;
  /// The texts of its visible controls.
  std::vector<std::string> texts;
  int buttons = 0;
  int icons = 0;
  RECT frame{};
  /// Whether the test's own windows were all disabled.
  bool othersDisabled = false;
};

std::string WindowText(HWND window) {
  char text[512];
  int length = GetWindowTextA(window, text, sizeof text);
  return std::string(text, static_cast<size_t>(std::max(length, 0)));
}

std::string ClassOf(HWND window) {
  char name[64];
  int length = GetClassNameA(window, name, sizeof name);
  return std::string(name, static_cast<size_t>(std::max(length, 0)));
}

BOOL CALLBACK CollectControl(HWND control, LPARAM seen) {
  if (!IsWindowVisible(control)) return TRUE;
  auto* box = reinterpret_cast<SeenBox*>(seen);
  std::string kind = ClassOf(control);
  LONG style = GetWindowLongA(control, GWL_STYLE);
  if (kind == "Button") ++box->buttons;
  // A box without an icon may keep an empty icon control.
  if (kind == "Static" && (style & SS_TYPEMASK) == SS_ICON &&
      SendMessageA(control, STM_GETICON, 0, 0))
    ++box->icons;
  if (std::string text = WindowText(control); !text.empty()) box->texts.push_back(text);
  return TRUE;
}

// A visible dialog box of thread, or null.
HWND FindBox(DWORD thread) {
  HWND box = nullptr;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM found) {
        if (!IsWindowVisible(window) || ClassOf(window) != "#32770") return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  return box;
}

// The test's own windows: a main window, which is active, and a second one.
class AppWindows {
 public:
  AppWindows() {
    for (HWND& window : windows)
      window = CreateWindowExA(0, "STATIC", "window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                               100, nullptr, nullptr, nullptr, nullptr);
    SetActiveWindow(windows[0]);
  }
  ~AppWindows() {
    for (HWND window : windows) DestroyWindow(window);
  }
  bool AllDisabled() const {
    return std::ranges::none_of(windows, [](HWND w) { return IsWindowEnabled(w); });
  }
  bool AllEnabled() const {
    return std::ranges::all_of(windows, [](HWND w) { return IsWindowEnabled(w); });
  }

  HWND windows[2];
};

// Waits on a thread of its own for the box that the test's thread opens, reads it, lets act do
// what the user would, then presses button.
class BoxWatcher {
 public:
  BoxWatcher(const AppWindows& app, int button, std::function<void(HWND)> act = {})
      : worker_([this, &app, button, act, thread = GetCurrentThreadId()] {
          HWND box = nullptr;
          auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
          while (!(box = FindBox(thread)) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          if (!box) return;
          // The dialog fills its controls while it opens.
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          seen.found = true;
          seen.title = WindowText(box);
          EnumChildWindows(box, CollectControl, reinterpret_cast<LPARAM>(&seen));
          GetWindowRect(box, &seen.frame);
          seen.othersDisabled = app.AllDisabled();
          if (act) act(box);
          PostMessageA(box, WM_COMMAND, button, 0);
        }) {}
  /// Waits for the box to have been answered; call after the call that opened it returned.
  const SeenBox& Seen() {
    if (worker_.joinable()) worker_.join();
    return seen;
  }
  ~BoxWatcher() { Seen(); }

 private:
  SeenBox seen;
  std::thread worker_;
};

bool Shows(const SeenBox& box, const std::string& text) {
  return std::ranges::find(box.texts, text) != box.texts.end();
}

TEST(WindowsDialogs, BoxesShowTheirTextTitledAndCentred) {
  struct Case {
    const char* why;
    void (Dialogs::*show)(const Text&);
    int icons;
  };
  for (const Case& c :
       {Case{"message", &Dialogs::ShowMessage, 0}, Case{"error", &Dialogs::ShowError, 1}}) {
    SCOPED_TRACE(c.why);
    Text title = "before";
    WindowsDialogs dialogs([&] { return title; });
    title = kTitle;
    AppWindows app;
    BoxWatcher watcher(app, IDOK);
    (dialogs.*c.show)("Cannot find your 1602 installation directory");
    const SeenBox& box = watcher.Seen();
    ASSERT_TRUE(box.found);
    EXPECT_EQ(box.title, kTitle);
    EXPECT_TRUE(Shows(box, "Cannot find your 1602 installation directory"));
    EXPECT_EQ(box.buttons, 1);
    EXPECT_EQ(box.icons, c.icons);
    EXPECT_TRUE(box.othersDisabled);
    EXPECT_TRUE(app.AllEnabled());
    EXPECT_EQ(GetActiveWindow(), app.windows[0]);
    EXPECT_NEAR((box.frame.left + box.frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 2);
    EXPECT_NEAR((box.frame.top + box.frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 2);
  }
}

TEST(WindowsDialogs, FolderDialogGivesTheChosenFolderOrNothing) {
  ScratchFolder folder;
  Text chosen = folder.AddFolder("ANNO1602");
  WindowsDialogs dialogs([] { return kTitle; });
  const Text prompt = "Please select your 1602 installation directory:";
  struct Case {
    const char* why;
    int button;
    std::optional<Text> expected;
  };
  for (const Case& c : {Case{"cancelled", IDCANCEL, std::nullopt}, Case{"chosen", IDOK, chosen}}) {
    SCOPED_TRACE(c.why);
    AppWindows app;
    BoxWatcher watcher(app, c.button, [&](HWND box) {
      SendMessageA(box, BFFM_SETSELECTIONA, TRUE, reinterpret_cast<LPARAM>(chosen.c_str()));
    });
    EXPECT_EQ(dialogs.BrowseForFolder(prompt), c.expected);
    const SeenBox& box = watcher.Seen();
    ASSERT_TRUE(box.found);
    EXPECT_TRUE(Shows(box, prompt));
    EXPECT_TRUE(box.othersDisabled);
    EXPECT_TRUE(app.AllEnabled());
  }
}

}  // namespace
