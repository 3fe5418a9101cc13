// The parts of TApplication that need the toolkit; the rest is in tapplication.cc.
#include <FL/Fl.H>

#include "widgets/fltk/form_view.h"
#include "widgets/tapplication.h"
#include "widgets/tform.h"

void TApplication::Initialize() {
  // Close to the window font of the original's platform, 8 points at 96 pixels per inch.
  Fl::set_font(FL_HELVETICA, " DejaVu Sans");
  Fl::set_font(FL_HELVETICA_BOLD, "BDejaVu Sans");
}

void TApplication::Run() {
  if (!MainForm) return;
  FormView view(*MainForm);
  MainForm->Show();
  while (!Terminated && Fl::first_window()) Fl::wait(1e20);
}
