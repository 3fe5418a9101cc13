#include "widgets/win32/windows_dialogs.h"

#include <windows.h>
// windows.h first: the shell's headers build on it.
#include <objbase.h>
#include <shlobj.h>

#include <optional>
#include <vector>

namespace {

// The shell and OLE serve the folder dialog alone. Imported, they and the libraries they bring
// would load with every start of the program, before its window shows; loaded when the dialog
// first opens, they cost the many starts that never open it nothing. Taken from the system's
// own folder, so that a library of that name beside the program is not loaded instead.
struct ShellCalls {
  decltype(&CoInitializeEx) coInitializeEx;
  decltype(&CoUninitialize) coUninitialize;
  decltype(&CoTaskMemFree) coTaskMemFree;
  decltype(&SHBrowseForFolderA) browseForFolder;
  decltype(&SHGetPathFromIDListA) pathFromIdList;
};

template <typename Call>
bool Find(HMODULE library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(library, name)));
  return call != nullptr;
}

// Null when the system cannot load them; the libraries stay loaded for the program's life.
const ShellCalls* LoadedShellCalls() {
  static const std::optional<ShellCalls> loaded = []() -> std::optional<ShellCalls> {
    HMODULE ole = LoadLibraryExA("ole32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    HMODULE shell = LoadLibraryExA("shell32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    ShellCalls calls{};
    if (ole && shell && Find(ole, "CoInitializeEx", calls.coInitializeEx) &&
        Find(ole, "CoUninitialize", calls.coUninitialize) &&
        Find(ole, "CoTaskMemFree", calls.coTaskMemFree) &&
        Find(shell, "SHBrowseForFolderA", calls.browseForFolder) &&
        Find(shell, "SHGetPathFromIDListA", calls.pathFromIdList))
      return calls;
    return std::nullopt;
  }();
  return loaded ? &*loaded : nullptr;
}

// The shell's folder tree needs COM in a single-threaded apartment. A thread that already has COM
// in another model keeps it, and the dialog does what it can there.
class ComApartment {
 public:
  explicit ComApartment(const ShellCalls& calls)
      : calls_(calls),
        joined_(SUCCEEDED(
            calls.coInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
  ~ComApartment() {
    if (joined_) calls_.coUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  const ShellCalls& calls_;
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

// Without the shell there is no dialog to show: the answer is the one of a dialog cancelled.
std::optional<Text> WindowsDialogs::BrowseForFolder(const Text& prompt) {
  const ShellCalls* shell = LoadedShellCalls();
  if (!shell) return std::nullopt;
  ComApartment com(*shell);
  HWND owner = GetActiveWindow();
  OtherWindowsDisabled disabled(owner);
  char displayName[MAX_PATH];
  BROWSEINFOA info{};
  info.hwndOwner = owner;
  info.pszDisplayName = displayName;
  info.lpszTitle = prompt.c_str();
  info.ulFlags = BIF_RETURNONLYFSDIRS;
  PIDLIST_ABSOLUTE chosen = shell->browseForFolder(&info);
  if (!chosen) return std::nullopt;
  char path[MAX_PATH];
  bool named = shell->pathFromIdList(chosen, path);
  shell->coTaskMemFree(chosen);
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
