#include "widgets/win32/windows_dialogs.h"

#include <windows.h>
// windows.h first: the shell's headers build on it.
#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace {

// The shell's folder tree needs COM in a single-threaded apartment. A thread that already has COM
// in another model keeps it, and the dialog does what it can there.
class ComApartment {
 public:
  ComApartment()
      : joined_(
            SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {
  }
  ~ComApartment() {
    if (joined_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_;
};

// The application's windows other than a box's owner, which the box disables itself, kept
// disabled while the box is open.
class OtherWindowsDisabled {
 public:
  explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
    EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
  }
  ~OtherWindowsDisabled() {
    for (HWND window : disabled_) EnableWindow(window, TRUE);
  }
  OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
  OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

 private:
  static BOOL CALLBACK Disable(HWND window, LPARAM self) {
    auto* windows = reinterpret_cast<OtherWindowsDisabled*>(self);
    if (window != windows->owner_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
      EnableWindow(window, FALSE);
      windows->disabled_.push_back(window);
    }
    return TRUE;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};

}  // namespace

WindowsDialogs::WindowsDialogs(std::function<Text()> title) : title_(std::move(title)) {}

std::optional<Text> WindowsDialogs::BrowseForFolder(const Text& prompt) {
  ComApartment com;
  HWND owner = GetActiveWindow();
  OtherWindowsDisabled disabled(owner);
  char displayName[MAX_PATH];
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pszDisplayName = displayName;
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&info);
  if (!chosen) return std::nullopt;
  char path[MAX_PATH];
  bool named = SHGetPathFromIDListA(chosen, path);
  CoTaskMemFree(chosen);
  if (!named) return std::nullopt;
  return Text(path);
}

// Without an owner and task-modal, the box stands in the middle of the screen and every window
// of the application waits for it. Closing it hands the focus to no window, so the one active
// before takes it back.
void WindowsDialogs::ShowMessage(const Text& text) {
  HWND active = GetActiveWindow();
  MessageBoxA(nullptr, text.c_str(), title_().c_str(), MB_OK | MB_TASKMODAL);
  if (active && IsWindow(active)) SetActiveWindow(active);
}

void WindowsDialogs::ShowError(const Text& text) {
  HWND owner = GetActiveWindow();
  OtherWindowsDisabled disabled(owner);
  MessageBoxA(owner, text.c_str(), title_().c_str(), MB_OK | MB_ICONERROR);
}
