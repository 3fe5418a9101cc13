#include "widgets/fltk/view_style.h"

#include <FL/Fl.H>
#include <FL/fl_utf8.h>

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

char TypedCharacter() {
  const char* text = Fl::event_text();
  int length = Fl::event_length();
  if (length == 0) return 0;
  int used = 0;
  unsigned code = fl_utf8decode(text, text + length, &used);
  if (used != length) return 0;
  for (int byte = 0x20; byte <= 0xFF; ++byte)
    if (byte != 0x7F && Windows1252ToUnicode(static_cast<unsigned char>(byte)) == code)
      return static_cast<char>(byte);
  return 0;
}

std::string LiteralLabel(const Text& text) {
  std::string label;
  for (char c : DisplayText(text)) {
    if (c == '&' || c == '@') label += c;
    label += c;
  }
  return label;
}
