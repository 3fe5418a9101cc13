// Start-up and shutdown of the window program.
#include <cstdio>
#include <cstdlib>

#include "location/install_dir.h"
#include "platform/linux/linux_platform.h"
#include "widgets/fltk/fltk_dialogs.h"
#include "widgets/tapplication.h"
#include "window/start_up.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <FL/Fl_Window.H>
#include <FL/x.H>

// FLTK would end the process with a terse "Can't open display" of its own; say what is missing.
static bool OpenDisplay() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  fl_open_display(display);
  // Docks match a window to its menu entry by its class, the desktop entry's StartupWMClass.
  Fl_Window::default_xclass("tarnoquell");
  return true;
}

int main() {
  if (!OpenDisplay()) {
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "tarnoquell: cannot open the X display \"%s\". The program shows a window: run "
                 "it in a graphical session, or in a virtual screen with xvfb-run.\n",
                 name ? name : "");
    return 1;
  }

  // The boxes are titled with the application's title as it reads when they open.
  struct Program {
    LinuxPlatform platform{WinePrefix::FromEnvironment(kGameKey, kInstallDirValue)};
    FltkDialogs dialogs{platform, [this] { return application.Title; }};
    TApplication application{platform, dialogs};
  } program;
  // The window's texts are the game's; a search cut short is told where the scanner tells it.
  if (std::string cut = program.platform.Source().cutShort; !cut.empty())
    std::fprintf(stderr, "tarnoquell: %s\n", cut.c_str());
  return RunProgram(program.application);
}
