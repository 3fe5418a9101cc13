// Start-up and shutdown of the window program on Windows.
#include "platform/platform.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_platform.h"
#include "widgets/tapplication.h"
#include "window/start_up.h"

int main() {
  TApplication application;
  WindowsDialogs dialogs([&application] { return application.Title; });
  WindowsPlatform windowsPlatform(dialogs);
  ScopedPlatform installed(windowsPlatform);
  return RunProgram(application, dialogs);
}
