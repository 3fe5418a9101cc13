// window_probe TITLE: what the program's window shows, read from outside as a screen reader
// would, for the test that runs the real program. Waits for a top-level window of that title,
// then prints the drop-down list's selected entry, the label, the memo and the screen point at
// the middle of the "Close" button, one per line, in UTF-8.
//
// Another process's controls answer the wide messages faithfully, where Wine hands the ANSI
// ones back in UTF-16, so everything is read wide.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::wstring Wide(const char* ansi) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), length);
  wide.resize(length - 1);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                   0, nullptr, nullptr);
  std::string utf8(length, '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), length,
                      nullptr, nullptr);
  return utf8;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(length + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::wstring SelectedEntry(HWND comboBox) {
  LRESULT index = SendMessageW(comboBox, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return L"(none)";
  LRESULT length = SendMessageW(comboBox, CB_GETLBTEXTLEN, index, 0);
  if (length == CB_ERR) return L"(none)";
  std::wstring text(length + 1, L'\0');
  SendMessageW(comboBox, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return text;
}

BOOL CALLBACK Collect(HWND child, LPARAM found) {
  reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
  return TRUE;
}

/// The child of class name that lies furthest left, as the layout puts the savegame controls
/// left of the folder controls.
HWND LeftmostOf(const std::vector<HWND>& children, const wchar_t* name) {
  HWND leftmost = nullptr;
  LONG left = 0;
  for (HWND child : children) {
    if (_wcsicmp(ClassOf(child).c_str(), name) != 0) continue;
    RECT place;
    GetWindowRect(child, &place);
    if (!leftmost || place.left < left) leftmost = child, left = place.left;
  }
  return leftmost;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_probe TITLE\n");
    return 2;
  }
  std::wstring title = Wide(argv[1]);
  HWND window = nullptr;
  for (int tries = 0; tries < 200 && !window; ++tries) {
    window = FindWindowW(nullptr, title.c_str());
    if (!window) Sleep(50);
  }
  if (!window) {
    std::fprintf(stderr, "window_probe: no window titled %s\n", argv[1]);
    return 1;
  }
  std::vector<HWND> children;
  EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&children));
  HWND comboBox = LeftmostOf(children, L"ComboBox");
  HWND label = LeftmostOf(children, L"Static");
  HWND memo = LeftmostOf(children, L"Edit");
  HWND button = LeftmostOf(children, L"Button");
  if (!comboBox || !label || !memo || !button) {
    std::fprintf(stderr, "window_probe: the window lacks one of its controls\n");
    return 1;
  }
  RECT place;
  GetWindowRect(button, &place);
  std::string report = Utf8(SelectedEntry(comboBox)) + "\n" + Utf8(TextOf(label)) + "\n" +
                       Utf8(TextOf(memo)) + "\n" + std::to_string((place.left + place.right) / 2) +
                       " " + std::to_string((place.top + place.bottom) / 2) + "\n";
  std::fwrite(report.data(), 1, report.size(), stdout);
  return 0;
}
