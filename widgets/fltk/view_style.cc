#include "widgets/fltk/view_style.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>

#include "core/windows_1252.h"
#include "widgets/tapplication.h"
#include "widgets/tcontrol.h"

namespace {

constexpr Fl_Fontsize kWindowFontSize = 11;
constexpr int kWindowFontPoints = 8;

// Debian's fonts-wine: the fonts Wine draws Windows programs with, free ones of the same metrics.
constexpr char kWineSansSerif[] = "/usr/share/wine/fonts/ms_sans_serif.ttf";
constexpr char kWineTahoma[] = "/usr/share/wine/fonts/tahoma.ttf";
constexpr char kWineTahomaBold[] = "/usr/share/wine/fonts/tahomabd.ttf";

// A strike of "MS Sans Serif" by the character height a form asks for (8 points at the
// density) and its own pixel size, the cell height: the raster font's sizes of 8, 10 and 12
// points at 96 pixels per inch.
struct Strike {
  int characterHeight;
  int pixelSize;
};
constexpr Strike kStrikes[] = {{11, 13}, {13, 16}, {16, 20}};

struct Face {
  const char* regular;
  const char* bold;
  Fl_Fontsize size;
};

int viewPixelsPerInch = kDesignPixelsPerInch;
Face windowFace = {" DejaVu Sans", "BDejaVu Sans", kWindowFontSize};

FcPattern* QueryFont(const char* file) {
  int count = 0;
  return FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file), 0, nullptr, &count);
}

bool HasStrike(FcPattern* font, int pixelSize) {
  double size = 0;
  for (int i = 0; FcPatternGetDouble(font, FC_PIXEL_SIZE, i, &size) == FcResultMatch; ++i)
    if (static_cast<int>(size + 0.5) == pixelSize) return true;
  return false;
}

// Wine's fonts join the fonts of this process alone, through fontconfig's application set: no
// cache is written and nothing is installed. The system's configuration may reject bitmap fonts,
// which does not reach fonts added by the program. "MS Sans Serif" has no bold face; Windows
// makes one by drawing each glyph twice, a pixel apart, which is fontconfig's emboldening of a
// bitmap font, so the regular face is added once more as bold, emboldened. The pixel sizes of
// its strikes come back; none without Wine's fonts.
const std::vector<int>& WineSansSerifStrikes() {
  static const std::vector<int> strikes = [] {
    std::vector<int> found;
    FcConfig* config = FcConfigGetCurrent();
    FcPattern* sansSerif = QueryFont(kWineSansSerif);
    FcPattern* tahoma = QueryFont(kWineTahoma);
    FcPattern* tahomaBold = QueryFont(kWineTahomaBold);
    bool present = config && sansSerif && tahoma && tahomaBold;
    if (tahoma) FcPatternDestroy(tahoma);
    if (tahomaBold) FcPatternDestroy(tahomaBold);
    if (!present) {
      if (sansSerif) FcPatternDestroy(sansSerif);
      return found;
    }
    for (const char* file : {kWineSansSerif, kWineTahoma, kWineTahomaBold})
      if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(file))) return found;
    FcPatternDel(sansSerif, FC_WEIGHT);
    FcPatternAddInteger(sansSerif, FC_WEIGHT, FC_WEIGHT_BOLD);
    FcPatternDel(sansSerif, FC_STYLE);
    FcPatternAddString(sansSerif, FC_STYLE, reinterpret_cast<const FcChar8*>("Bold"));
    FcPatternAddBool(sansSerif, FC_EMBOLDEN, FcTrue);
    for (const Strike& strike : kStrikes)
      if (HasStrike(sansSerif, strike.pixelSize)) found.push_back(strike.pixelSize);
    // The set takes the pattern over.
    if (!FcFontSetAdd(FcConfigGetFonts(config, FcSetApplication), sansSerif))
      FcPatternDestroy(sansSerif);
    return found;
  }();
  return strikes;
}

Face FaceAt(int pixelsPerInch) {
  const std::vector<int>& strikes = WineSansSerifStrikes();
  if (strikes.empty())
    return {" DejaVu Sans", "BDejaVu Sans",
            MulDivRounded(kWindowFontSize, pixelsPerInch, kDesignPixelsPerInch)};
  int characterHeight = MulDivRounded(kWindowFontPoints, pixelsPerInch, 72);
  for (const Strike& strike : kStrikes)
    if (strike.characterHeight == characterHeight &&
        std::find(strikes.begin(), strikes.end(), strike.pixelSize) != strikes.end())
      return {" MS Sans Serif", "BMS Sans Serif", strike.pixelSize};
  // Where the raster font has no size, Windows draws its forms in an outline font.
  return {" Tahoma", "BTahoma", characterHeight};
}

// FLTK's 3-D frames, each line of them as thick as a pixel of the design at this density, as
// Windows scales its edges. A frame is groups of four shades of grey, 'A' black to 'X' white,
// for the bottom, right, top and left lines, from the outside in, as FLTK's own are.
void ScaledFrame(const char* shades, int x, int y, int w, int h) {
  for (int group = 0; *shades && w > 0 && h > 0; ++group) {
    int line = Scaled(group + 1) - Scaled(group);
    fl_color(fl_gray_ramp(*shades++ - 'A'));
    fl_rectf(x, y + h - line, w, line);
    if ((h -= line) <= 0) break;
    fl_color(fl_gray_ramp(*shades++ - 'A'));
    fl_rectf(x + w - line, y, line, h);
    if ((w -= line) <= 0) break;
    fl_color(fl_gray_ramp(*shades++ - 'A'));
    fl_rectf(x, y, w, line);
    y += line;
    if ((h -= line) <= 0) break;
    fl_color(fl_gray_ramp(*shades++ - 'A'));
    fl_rectf(x, y, line, h);
    x += line;
    w -= line;
  }
}

constexpr char kUpShades[] = "AAWWMMTT";
constexpr char kDownShades[] = "WWMMPPAA";

void UpFrame(int x, int y, int w, int h, Fl_Color) { ScaledFrame(kUpShades, x, y, w, h); }
void DownFrame(int x, int y, int w, int h, Fl_Color) { ScaledFrame(kDownShades, x, y, w, h); }
void FilledInside(int x, int y, int w, int h, Fl_Color colour) {
  int edge = Scaled(2);
  Fl::set_box_color(colour);
  fl_rectf(x + edge, y + edge, w - 2 * edge, h - 2 * edge);
}
void UpBox(int x, int y, int w, int h, Fl_Color colour) {
  UpFrame(x, y, w, h, colour);
  FilledInside(x, y, w, h, colour);
}
void DownBox(int x, int y, int w, int h, Fl_Color colour) {
  DownFrame(x, y, w, h, colour);
  FilledInside(x, y, w, h, colour);
}

struct BoxType {
  Fl_Boxtype type;
  Fl_Box_Draw_F* scaled;
  Fl_Box_Draw_F* own = nullptr;
  int dx = 0, dy = 0, dw = 0, dh = 0;
};

// At the design's density FLTK's own frames stay, pixel for pixel; above it they are scaled.
void ScaleBoxes() {
  static BoxType boxes[] = {{FL_UP_BOX, UpBox},
                            {FL_DOWN_BOX, DownBox},
                            {FL_UP_FRAME, UpFrame},
                            {FL_DOWN_FRAME, DownFrame}};
  static const bool noted = [] {
    for (BoxType& box : boxes) {
      box.own = Fl::get_boxtype(box.type);
      box.dx = Fl::box_dx(box.type), box.dy = Fl::box_dy(box.type);
      box.dw = Fl::box_dw(box.type), box.dh = Fl::box_dh(box.type);
    }
    return true;
  }();
  (void)noted;
  int edge = Scaled(2);
  for (const BoxType& box : boxes) {
    if (edge <= 2)
      Fl::set_boxtype(box.type, box.own, box.dx, box.dy, box.dw, box.dh);
    else
      Fl::set_boxtype(box.type, box.scaled, edge, edge, 2 * edge, 2 * edge);
  }
}

}  // namespace

void SetViewScale(int pixelsPerInch) {
  viewPixelsPerInch = pixelsPerInch;
  ScaleBoxes();
  windowFace = FaceAt(pixelsPerInch);
  Fl::set_font(WindowFont(false), windowFace.regular);
  Fl::set_font(WindowFont(true), windowFace.bold);
}

int Scaled(int pixels) { return MulDivRounded(pixels, viewPixelsPerInch, kDesignPixelsPerInch); }

Fl_Fontsize WindowFontSize() { return windowFace.size; }

const char* WindowFontFace() { return windowFace.regular + 1; }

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
