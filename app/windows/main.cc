// Start-up and shutdown of the window program on Windows.
#include "platform/windows/windows_platform.h"
#include "widgets/tapplication.h"
#include "widgets/win32/windows_dialogs.h"
#include "window/start_up.h"

int main() {
  // The boxes are titled with the application's title as it reads when they open.
  struct Program {
    WindowsPlatform platform;
    WindowsDialogs dialogs{[this] { return application.Title; }};
    TApplication application{platform, dialogs};
  } program;
  return RunProgram(program.application);
}
