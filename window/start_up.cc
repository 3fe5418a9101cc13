/*
 * Runs the program inside one try block, so a platform error raised while creating the window is
 * reported like one from Run.
 */
#include "window/start_up.h"

#include "core/dialogs.h"
#include "platform/platform.h"
#include "widgets/tapplication.h"
#include "window/tform1.h"

int RunProgram(TApplication& application) {
  try {
    application.Initialize();
    application.Title = "Brannoc's Tarnoquell";
    Form1 = &application.CreateForm<TForm1>();
    application.Run();
  } catch (const EPlatformError& error) {
    application.dialogs().ShowError(error.message);
  }
  return 0;
}
