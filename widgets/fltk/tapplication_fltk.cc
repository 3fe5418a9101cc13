// The parts of TApplication that need the toolkit; the rest is in tapplication.cc.
#include <FL/Fl.H>

#include "widgets/fltk/form_view.h"
#include "widgets/tapplication.h"
#include "widgets/tform.h"

namespace {

/// Marks FLTK's options as read: its defaults, but no GTK in the file chooser.
void PresetFltkOptions();

// FLTK 1.3 reads its options on first use through Fl_Preferences, which writes the system's and
// the user's fltk.prefs back; reading or setting any option does it, and drawing a focused
// widget reads one. The program writes no file, so the options count as read before any use.
// They are private: an explicit instantiation may name them, and the friend reaches them.
template <unsigned char* Read, unsigned char (*Options)[Fl::OPTION_LAST]>
struct FltkOptionsAccess {
  friend void PresetFltkOptions() {
    (*Options)[Fl::OPTION_ARROW_FOCUS] = 0;
    (*Options)[Fl::OPTION_VISIBLE_FOCUS] = 1;
    (*Options)[Fl::OPTION_DND_TEXT] = 1;
    (*Options)[Fl::OPTION_SHOW_TOOLTIPS] = 1;
    (*Options)[Fl::OPTION_FNFC_USES_GTK] = 0;
    *Read = 1;
  }
};
template struct FltkOptionsAccess<&Fl::options_read_, &Fl::options_>;

}  // namespace

void TApplication::Initialize() {
  PresetFltkOptions();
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
