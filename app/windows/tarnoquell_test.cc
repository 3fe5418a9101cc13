// The program itself, started as a user starts it: it fills its window on its own, and closing
// the window ends it with 0. Its boxes, if the game is not found, are answered as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "widgets/win32/windows_headers.h"

namespace {

std::string program;

// A Linux path as Wine's Z: drive holds it; a Windows path as it is.
std::string WindowsPath(std::string path) {
  if (path.starts_with("/")) path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

struct Search {
  DWORD process;
  HWND main = nullptr;
  HWND box = nullptr;
};

BOOL CALLBACK Note(HWND window, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != search.process || !IsWindowVisible(window)) return TRUE;
  char name[64] = "";
  GetClassNameA(window, name, sizeof name);
  (std::string(name) == "#32770" ? search.box : search.main) = window;
  return TRUE;
}

std::string TitleOf(HWND window) {
  char title[256] = "";
  GetWindowTextA(window, title, sizeof title);
  return title;
}

TEST(ProgramTest, FillsItsWindowAndEndsWithZeroWhenClosed) {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  std::string command = "\"" + WindowsPath(program) + "\"";
  ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                             &startup, &started))
      << command;

  // The folder dialog and the message box, where the game is not found, are cancelled. The
  // title changes as the activation begins, before any box: the window counts as filled once it
  // has the title and has been enabled, without a box, for a while.
  Search search{started.dwProcessId};
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int settled = 0; settled < 5 && std::chrono::steady_clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    search.main = search.box = nullptr;
    EnumWindows(Note, reinterpret_cast<LPARAM>(&search));
    if (search.box) PostMessageA(search.box, WM_COMMAND, IDCANCEL, 0);
    bool filled = !search.box && search.main && IsWindowEnabled(search.main) &&
                  TitleOf(search.main) == "Brannoc's Tarnoquell";
    settled = filled ? settled + 1 : 0;
  }
  ASSERT_TRUE(search.main);
  EXPECT_EQ(TitleOf(search.main), "Brannoc's Tarnoquell");

  PostMessageA(search.main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(started.hProcess, 20000), WAIT_OBJECT_0);
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  EXPECT_EQ(status, 0u);
  if (status == STILL_ACTIVE) TerminateProcess(started.hProcess, 1);
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tarnoquell_win32_test PATH-OF-tarnoquell.exe\n");
    return 2;
  }
  program = argv[1];
  return RUN_ALL_TESTS();
}
