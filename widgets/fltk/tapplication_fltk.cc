// The parts of TApplication that need the toolkit; the rest is in tapplication.cc.
#include <cmath>
#include <cstdlib>

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>

#include "widgets/fltk/form_view.h"
#include "widgets/fltk/view_style.h"
#include "widgets/tapplication.h"
#include "widgets/tform.h"

// Last: Xlib's macros would clash with names in the headers above.
#include <FL/x.H>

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

// A density given as text, rounded; 0 for none or one no screen has.
int DensityOf(const char* text) {
  if (!text) return 0;
  char* end = nullptr;
  double density = std::strtod(text, &end);
  if (end == text || *end != '\0' || !(density >= 24 && density <= 960)) return 0;
  return static_cast<int>(std::lround(density));
}

// The density the user set: the variable, else the desktop's Xft.dpi. Without either, the
// screen's reported size is a measurement, often rough (a virtual screen says 100), so it is
// taken to the nearest step of Windows' display settings, which scale by quarters of 96, and
// never below 96.
int ScreenPixelsPerInch() {
  if (int density = DensityOf(std::getenv("TARNOQUELL_DPI"))) return density;
  fl_open_display();
  if (int density = DensityOf(XGetDefault(fl_display, "Xft", "dpi"))) return density;
  float horizontal = 0, vertical = 0;
  Fl::screen_dpi(horizontal, vertical, 0);
  constexpr int kStep = kDesignPixelsPerInch / 4;
  int stepped = static_cast<int>(std::lround(horizontal / kStep)) * kStep;
  return stepped > kDesignPixelsPerInch ? stepped : kDesignPixelsPerInch;
}

}  // namespace

void TApplication::Initialize() {
  PresetFltkOptions();
  PixelsPerInch = ScreenPixelsPerInch();
  // The window font too, before FLTK opens any font.
  SetViewScale(PixelsPerInch);
  // FLTK's own measures, in the design's pixels by default.
  Fl::scrollbar_size(Scaled(16));
  // A tooltip speaks in the window's own font, as Windows' do.
  Fl_Tooltip::font(WindowFont(false));
  Fl_Tooltip::size(WindowFontSize());
}

void TApplication::Run() {
  if (!MainForm) return;
  FormView view(*MainForm);
  MainForm->Show();
  while (!Terminated && Fl::first_window()) Fl::wait(1e20);
}
