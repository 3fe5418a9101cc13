// The parts of TApplication that need the system's windows; the rest is in tapplication.cc.
#include "widgets/tapplication.h"

#include "widgets/tform.h"
#include "widgets/win32/form_view.h"
#include "widgets/win32/message_loop.h"
#include "widgets/win32/pixels_per_inch.h"

void TApplication::Initialize() {
  // Loads the controls the manifest asks for, the common controls' own version.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  PixelsPerInch = SystemPixelsPerInch();
}

void TApplication::Run() {
  if (!MainForm) return;
  FormView view(*MainForm);
  MainForm->Show();
  MSG message;
  while (!Terminated && GetMessageA(&message, nullptr, 0, 0) > 0) DispatchLoopMessage(message);
}
