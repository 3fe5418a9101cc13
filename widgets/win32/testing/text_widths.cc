// text_widths PIXELS_PER_INCH <LINES: the width in pixels of each line of standard input
// (Windows-1252) in the window font as the Windows program draws it, regular and bold, one line
// each; then the font's line height. Its Linux twin measures the Linux window's font.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "widgets/win32/view_fonts.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: text_widths PIXELS_PER_INCH <LINES\n");
    return 2;
  }
  ViewFonts fonts(std::atoi(argv[1]));
  HDC screen = GetDC(nullptr);
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    for (bool bold : {false, true}) {
      SelectObject(screen, fonts.Font(bold));
      SIZE extent{};
      GetTextExtentPoint32A(screen, line.c_str(), static_cast<int>(line.size()), &extent);
      std::printf(bold ? " %ld\n" : "%ld", static_cast<long>(extent.cx));
    }
  }
  SelectObject(screen, fonts.Font(false));
  TEXTMETRICA metrics{};
  GetTextMetricsA(screen, &metrics);
  std::printf("%ld\n", static_cast<long>(metrics.tmHeight));
  ReleaseDC(nullptr, screen);
}
