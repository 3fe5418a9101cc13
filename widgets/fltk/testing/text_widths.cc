// text_widths PIXELS_PER_INCH <LINES: the width in pixels of each line of standard input
// (Windows-1252) in the window font as the window draws it, regular and bold, one line each;
// then the font's line height. Its Windows twin measures the Windows program's font, so that a
// test compares the two.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "widgets/fltk/view_style.h"
#include "widgets/tapplication.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: text_widths PIXELS_PER_INCH <LINES\n");
    return 2;
  }
  setenv("TARNOQUELL_DPI", argv[1], 1);
  fl_open_display();
  FakePlatform platform;
  ScriptedDialogs dialogs;
  TApplication application(platform, dialogs);
  application.Initialize();
  for (std::string line; std::getline(std::cin, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string text = DisplayText(line);
    for (bool bold : {false, true}) {
      fl_font(WindowFont(bold), WindowFontSize());
      std::printf(bold ? " %d\n" : "%d", static_cast<int>(fl_width(text.c_str()) + 0.5));
    }
  }
  fl_font(WindowFont(false), WindowFontSize());
  std::printf("%d\n", fl_height());
}
