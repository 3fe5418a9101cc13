#pragma once

#include <FL/Fl.H>

class Fl_Window;

/// Moves a window to the middle of the first screen's work area, as Windows places a message box.
void CentreOnScreen(Fl_Window& window);

/// Hands the keyboard focus to a shown window once it is on the screen, as Windows does with a
/// new window and a dialog; a bare X server would leave it where it was, and it refuses the focus
/// to a window not yet mapped.
void GiveFocus(Fl_Window& window);

/// For the span of a modal box: gives the focus back to the window and the control that held
/// it before, as Windows does when a modal box closes.
class FocusReturn {
 public:
  FocusReturn();
  ~FocusReturn();
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  Fl_Widget_Tracker owner_;
  Fl_Widget_Tracker focused_;
};
