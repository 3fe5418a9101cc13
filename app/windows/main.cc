// Start-up and shutdown of the window program on Windows.
#include "platform/platform.h"
#include "platform/windows/windows_dialogs.h"
#include "platform/windows/windows_platform.h"
#include "widgets/tapplication.h"
#include "window/tform1.h"

int main() {
  TApplication application;
  WindowsDialogs dialogs([&application] { return application.Title; });
  WindowsPlatform windowsPlatform(dialogs);
  ScopedPlatform installed(windowsPlatform);

  try {
    application.Initialize();
    application.Title = "Brannoc's Tarnoquell";
    Form1 = &application.CreateForm<TForm1>();
    application.Run();
  } catch (const EPlatformError& error) {
    dialogs.ShowError(error.message);
  }
  return 0;
}
