// window_start_probe TITLE PROGRAM [ARGUMENT...]: starts a window program and prints how many
// milliseconds after its start it showed a visible top-level window titled TITLE with text in
// an edit control, the memo of the program and of its floor alike; then closes the window and
// waits for the program to end. For scripts/bench-windows, which runs it under Wine.
//
// Another process's windows are read with the wide messages, as Wine hands the ANSI ones back in
// UTF-16.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Search {
  DWORD process;
  std::wstring title;
  HWND filled = nullptr;
};

std::wstring Wide(const char* ansi) {
  int length = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
  std::wstring wide(length, L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi, -1, wide.data(), length);
  wide.resize(length - 1);
  return wide;
}

std::wstring TextOf(HWND window) {
  wchar_t text[256] = L"";
  SendMessageTimeoutW(window, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_BLOCK, 1000,
                      nullptr);
  return text;
}

BOOL CALLBACK EditHasText(HWND child, LPARAM found) {
  wchar_t name[16] = L"";
  GetClassNameW(child, name, 16);
  if (_wcsicmp(name, L"Edit") != 0 || !IsWindowVisible(child)) return TRUE;
  LRESULT length = 0;
  SendMessageTimeoutW(child, WM_GETTEXTLENGTH, 0, 0, SMTO_BLOCK, 1000,
                      reinterpret_cast<PDWORD_PTR>(&length));
  *reinterpret_cast<bool*>(found) = length > 0;
  return length > 0 ? FALSE : TRUE;
}

BOOL CALLBACK Note(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search.process || !IsWindowVisible(window) || TextOf(window) != search.title)
    return TRUE;
  bool text = false;
  EnumChildWindows(window, EditHasText, reinterpret_cast<LPARAM>(&text));
  if (text) search.filled = window;
  return text ? FALSE : TRUE;
}

std::string Quoted(const std::string& argument) {
  return argument.find_first_of(" \t") == std::string::npos ? argument : '"' + argument + '"';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_start_probe TITLE PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  std::string command = '"' + std::string(argv[2]) + '"';
  for (int i = 3; i < argc; ++i) command += ' ' + Quoted(argv[i]);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  Clock::time_point start = Clock::now();
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started)) {
    std::fprintf(stderr, "window_start_probe: %s cannot be started\n", argv[2]);
    return 1;
  }
  Search search{started.dwProcessId, Wide(argv[1])};
  Clock::time_point deadline = start + std::chrono::seconds(30);
  while (!search.filled && Clock::now() < deadline &&
         WaitForSingleObject(started.hProcess, 0) == WAIT_TIMEOUT) {
    EnumWindows(Note, reinterpret_cast<LPARAM>(&search));
    if (!search.filled) Sleep(1);
  }
  double milliseconds = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (search.filled) PostMessageW(search.filled, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0)
    TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  if (!search.filled) {
    std::fprintf(stderr, "window_start_probe: %s showed no filled window titled %s\n", argv[2],
                 argv[1]);
    return 1;
  }
  std::printf("%.2f\n", milliseconds);
  return 0;
}
