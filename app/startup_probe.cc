// startup_probe PROGRAM: starts PROGRAM, gives its window the focus as soon as it is mapped, and
// prints how long after the start the window appeared, took the title of its activation, and
// showed a report in its memo. Measures from outside, through the X server, for
// scripts/measure-startup; ends the program afterwards.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

std::string WindowName(Display* display, Window window) {
  char* name = nullptr;
  std::string text;
  if (XFetchName(display, window, &name) && name) text = name;
  if (name) XFree(name);
  return text;
}

// The first line of the memo, inside its frame, holds more than its background colour.
bool MemoShowsText(Display* display, Window window) {
  XImage* image = XGetImage(display, window, 52, 76, 150, 12, AllPlanes, ZPixmap);
  if (!image) return false;
  unsigned long background = XGetPixel(image, 0, 0);
  bool text = false;
  for (int y = 0; y < image->height && !text; ++y)
    for (int x = 0; x < image->width && !text; ++x) text = XGetPixel(image, x, y) != background;
  XDestroyImage(image);
  return text;
}

// Waits for the next X event until deadline; false when none came in time or program ended.
bool NextEvent(Display* display, XEvent& event, Clock::time_point deadline, pid_t program) {
  while (!XPending(display)) {
    int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0 || waitpid(program, nullptr, WNOHANG) != 0) return false;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, std::min(left, 100));
  }
  XNextEvent(display, &event);
  return true;
}

constexpr auto kPatience = std::chrono::seconds(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: startup_probe PROGRAM\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "startup_probe: no display\n");
    return 1;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  Clock::time_point start = Clock::now();
  Clock::time_point deadline = start + kPatience;
  pid_t program = fork();
  if (program == 0) {
    execl(argv[1], argv[1], static_cast<char*>(nullptr));
    _exit(127);
  }
  auto fail = [&](const char* stage) {
    std::fprintf(stderr, "startup_probe: the window %s within %lld s, or the program ended\n",
                 stage, static_cast<long long>(kPatience.count()));
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    XCloseDisplay(display);
    return 1;
  };

  // Each top-level window is watched from its creation on: the window may take its title as
  // soon as it is mapped, before a probe that started watching then would see the change.
  Window window = 0;
  double shown = 0, titled = 0;
  while (!window || !titled) {
    XEvent event;
    if (!NextEvent(display, event, deadline, program))
      return fail(window ? "took no title" : "did not appear");
    if (event.type == CreateNotify) {
      XSelectInput(display, event.xcreatewindow.window, PropertyChangeMask);
    } else if (event.type == MapNotify && !window) {
      std::string name = WindowName(display, event.xmap.window);
      if (name != "Form1" && name != "Brannoc's Tarnoquell") continue;
      window = event.xmap.window;
      shown = Milliseconds(start);
      if (name == "Brannoc's Tarnoquell") titled = shown;
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
      XFlush(display);
    } else if (event.type == PropertyNotify && event.xproperty.atom == XA_WM_NAME && window &&
               event.xproperty.window == window && !titled &&
               WindowName(display, window) == "Brannoc's Tarnoquell") {
      titled = Milliseconds(start);
    }
  }
  while (!MemoShowsText(display, window)) {
    if (Clock::now() > deadline) return fail("showed no report");
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  double filled = Milliseconds(start);

  std::printf("window %.0f ms, title %.0f ms, filled %.0f ms\n", shown, titled, filled);
  kill(program, SIGTERM);
  waitpid(program, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
