#include "widgets/fltk/fltk_dialogs.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include "core/windows_1252.h"
#include "widgets/fltk/folder_dialog_view.h"
#include "widgets/fltk/plain_text.h"
#include "widgets/fltk/view_style.h"
#include "widgets/fltk/window_focus.h"
#include "widgets/tfolder_dialog.h"

namespace {

// The boxes' own measures in pixels as Windows lays out its message boxes at 96 pixels per
// inch; they are scaled to the screen.
constexpr int kIconSize = 32;
constexpr int kMaxTextWidth = 400;

// The error box's stop sign: a red disc with a white cross.
class StopIcon : public Fl_Widget {
 public:
  StopIcon(int x, int y) : Fl_Widget(x, y, Scaled(kIconSize), Scaled(kIconSize)) {}
  void draw() override {
    fl_color(FL_RED);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID, Scaled(3));
    int inset = w() / 3;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    fl_line_style(0);
  }
};

// A modal box with the text and an OK button, centred on the screen, until it is closed.
void ShowBox(const std::string& title, const std::string& text, bool error) {
  int margin = Scaled(kDialogMargin);
  int iconSize = Scaled(kIconSize);
  int buttonWidth = Scaled(kDialogButtonWidth);
  int buttonHeight = Scaled(kDialogButtonHeight);
  fl_font(WindowFont(false), WindowFontSize());
  int textWidth = 0;
  int textHeight = 0;
  fl_measure(text.c_str(), textWidth, textHeight, 0);
  if (textWidth > Scaled(kMaxTextWidth)) {
    textWidth = Scaled(kMaxTextWidth);
    fl_measure(text.c_str(), textWidth, textHeight, 0);
  }
  int iconSpace = error ? iconSize + margin : 0;
  int width = std::max(margin + iconSpace + textWidth, buttonWidth + margin) + margin;
  int bodyHeight = std::max(textHeight, error ? iconSize : 0);
  int height = margin + bodyHeight + margin + buttonHeight + margin;

  Fl_Window box(width, height);
  box.copy_label(title.c_str());
  if (error) new StopIcon(margin, margin);
  new PlainText(margin + iconSpace, margin + (bodyHeight - textHeight) / 2, textWidth, textHeight,
                text);
  auto* ok = new Fl_Button((width - buttonWidth) / 2, height - margin - buttonHeight, buttonWidth,
                           buttonHeight, "OK");
  ok->labelfont(WindowFont(false));
  ok->labelsize(WindowFontSize());
  ok->shortcut(FL_Enter);
  ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
  box.end();
  box.set_modal();
  // Fixed in size, as Windows' message boxes are: no maximise button.
  box.size_range(width, height, width, height);
  CentreOnScreen(box);

  FocusReturn focusBack;
  box.show();
  GiveFocus(box);
  ok->take_focus();
  while (box.shown()) Fl::wait();
}

}  // namespace

FltkDialogs::FltkDialogs(Platform& platform, std::function<Text()> title)
    : platform_(platform), title_(std::move(title)) {}

std::optional<Text> FltkDialogs::BrowseForFolder(const Text& prompt) {
  TFolderDialog dialog(platform_, prompt);
  FolderDialogView view(dialog, title_());
  view.Run();
  return dialog.Result();
}

void FltkDialogs::ShowMessage(const Text& text) {
  ShowBox(AnsiToUtf8(title_()), AnsiToUtf8(text), false);
}

void FltkDialogs::ShowError(const Text& text) {
  ShowBox(AnsiToUtf8(title_()), AnsiToUtf8(text), true);
}
