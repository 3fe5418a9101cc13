#include "widgets/win32/view_fonts.h"

#include <cstring>

#include "widgets/tcontrol.h"
#include "widgets/win32/pixels_per_inch.h"

namespace {

constexpr char kWindowFace[] = "MS Sans Serif";
// Where the raster font has no size for the density, Windows draws a form's text in the outline
// font that shares its metrics, or in Tahoma where that is missing, as under Wine.
constexpr const char* kOutlineFaces[] = {"Microsoft Sans Serif", "Tahoma"};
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

LOGFONTA FaceLogFont(const char* face, int characterHeight) {
  LOGFONTA font{};
  font.lfHeight = -characterHeight;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

// Whether the face has a size of that character height: a raster font comes in the nearest
// size it has, which may be far smaller.
bool HasSize(const LOGFONTA& wanted) {
  HFONT font = CreateFontIndirectA(&wanted);
  if (!font) return false;
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  TEXTMETRICA metrics{};
  bool measured = GetTextMetricsA(screen, &metrics);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return measured && metrics.tmHeight - metrics.tmInternalLeading == -wanted.lfHeight;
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
  int characterHeight = MulDivRounded(kWindowFontPoints, pixelsPerInch, 72);
  LOGFONTA font = FaceLogFont(kWindowFace, characterHeight);
  if (HasSize(font)) return font;
  for (const char* face : kOutlineFaces)
    if (FontInstalled(face)) return FaceLogFont(face, characterHeight);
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
