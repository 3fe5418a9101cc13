#pragma once

#include <string>

#include <FL/Fl_Widget.H>

/// Text in the window font, wrapped at the widget's width and drawn as it is: a label would read
/// '@' as the start of a symbol and '&' as a shortcut mark.
class PlainText : public Fl_Widget {
 public:
  /// A widget at x, y of w by h pixels showing text (UTF-8).
  PlainText(int x, int y, int w, int h, std::string text);
  void draw() override;

 private:
  std::string text_;
};
