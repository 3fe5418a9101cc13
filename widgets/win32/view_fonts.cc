#include "widgets/win32/view_fonts.h"

#include <cstring>

#include "widgets/tcontrol.h"
#include "widgets/win32/pixels_per_inch.h"

namespace {

constexpr char kWindowFace[] = "MS Sans Serif";
constexpr int kWindowFontPoints = 8;

int CALLBACK NoteFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool FontInstalled(const char* face) {
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExA(screen, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

// The message font comes at the system's density and is scaled from there.
LOGFONTA MessageLogFont(int pixelsPerInch) {
  NONCLIENTMETRICSA metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTA font = metrics.lfMessageFont;
  font.lfHeight = MulDivRounded(font.lfHeight, pixelsPerInch, SystemPixelsPerInch());
  font.lfWidth = 0;
  font.lfWeight = FW_NORMAL;
  return font;
}

HFONT CreateWindowFont(int pixelsPerInch, bool bold) {
  LOGFONTA font = WindowLogFont(pixelsPerInch);
  font.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  return CreateFontIndirectA(&font);
}

}  // namespace

LOGFONTA WindowLogFont(int pixelsPerInch) {
  static const bool installed = FontInstalled(kWindowFace);
  if (!installed) return MessageLogFont(pixelsPerInch);
  LOGFONTA font{};
  font.lfHeight = -MulDivRounded(kWindowFontPoints, pixelsPerInch, 72);
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(font.lfFaceName, kWindowFace);
  return font;
}

ViewFonts::ViewFonts(int pixelsPerInch)
    : pixelsPerInch_(pixelsPerInch),
      regular_(CreateWindowFont(pixelsPerInch, false)),
      bold_(CreateWindowFont(pixelsPerInch, true)) {}

ViewFonts::~ViewFonts() {
  DeleteObject(regular_);
  DeleteObject(bold_);
}
