#pragma once

#include "widgets/win32/windows_headers.h"

/// The window font at pixelsPerInch: "MS Sans Serif" of 8 points where it is installed, else the
/// system's message font.
LOGFONTA WindowLogFont(int pixelsPerInch);

/// The window font, regular and bold, at one density; the fonts live as long as the object.
class ViewFonts {
 public:
  explicit ViewFonts(int pixelsPerInch);
  ~ViewFonts();
  ViewFonts(const ViewFonts&) = delete;
  ViewFonts& operator=(const ViewFonts&) = delete;

  HFONT Font(bool bold) const { return bold ? bold_ : regular_; }
  int PixelsPerInch() const { return pixelsPerInch_; }

 private:
  int pixelsPerInch_;
  HFONT regular_;
  HFONT bold_;
};
