/*
 * Centres windows and moves X's input focus, using FLTK's widget trackers to notice deleted
 * widgets.
 */
#include "widgets/fltk/window_focus.h"

#include <FL/Fl_Window.H>
#include <FL/x.H>

void CentreOnScreen(Fl_Window& window) {
  int x, y, width, height;
  Fl::screen_work_area(x, y, width, height, 0);
  window.position(x + (width - window.w()) / 2, y + (height - window.h()) / 2);
}

void GiveFocus(Fl_Window& window) {
  window.wait_for_expose();
  XSetInputFocus(fl_display, fl_xid(&window), RevertToParent, CurrentTime);
}

// Must be built before the box is shown, while the owner is still FLTK's first window.
FocusReturn::FocusReturn() : owner_(Fl::first_window()), focused_(Fl::focus()) {}

FocusReturn::~FocusReturn() {
  if (!owner_.exists() || !owner_.widget()->visible()) return;
  GiveFocus(*static_cast<Fl_Window*>(owner_.widget()));
  if (focused_.exists()) focused_.widget()->take_focus();
}
