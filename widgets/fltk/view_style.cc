#include "widgets/fltk/view_style.h"

#include "core/windows_1252.h"
#include "widgets/tapplication.h"
#include "widgets/tcontrol.h"

namespace {

constexpr Fl_Fontsize kWindowFontSize = 11;

int viewPixelsPerInch = kDesignPixelsPerInch;

}  // namespace

void SetViewScale(int pixelsPerInch) { viewPixelsPerInch = pixelsPerInch; }

int Scaled(int pixels) { return MulDivRounded(pixels, viewPixelsPerInch, kDesignPixelsPerInch); }

Fl_Fontsize WindowFontSize() { return Scaled(kWindowFontSize); }

std::string DisplayText(const Text& text) { return AnsiToUtf8(text); }

std::string LiteralLabel(const Text& text) {
  std::string label;
  for (char c : DisplayText(text)) {
    if (c == '&' || c == '@') label += c;
    label += c;
  }
  return label;
}
