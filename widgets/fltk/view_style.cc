#include "widgets/fltk/view_style.h"

#include "core/windows_1252.h"

std::string DisplayText(const Text& text) { return AnsiToUtf8(text); }

std::string LiteralLabel(const Text& text) {
  std::string label;
  for (char c : DisplayText(text)) {
    if (c == '&' || c == '@') label += c;
    label += c;
  }
  return label;
}
