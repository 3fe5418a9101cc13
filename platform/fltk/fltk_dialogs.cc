#include "platform/fltk/fltk_dialogs.h"

#include <FL/Fl.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/fl_ask.H>

#include "core/windows_1252.h"

FltkDialogs::FltkDialogs(
    std::function<Text()> title,
    std::function<std::optional<Text>(const std::string& hostPath)> windowsPath)
    : title_(std::move(title)), windowsPath_(std::move(windowsPath)) {
  // Under the pointer the box may open partly off-screen.
  fl_message_hotspot(0);
  fl_message_font(FL_HELVETICA, 11);
  // The boxes have a single button, OK, where FLTK would say "Close".
  fl_close = "OK";
}

std::optional<Text> FltkDialogs::BrowseForFolder(const Text& prompt) {
  // GTK's chooser would bring a second toolkit and its own look; FLTK's suffices. Set here, not
  // at start-up: FLTK writes its preference files the first time its options are read.
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
  Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  std::string title = AnsiToUtf8(prompt);
  chooser.title(title.c_str());
  if (chooser.show() != 0 || !chooser.filename() || !*chooser.filename()) return std::nullopt;
  return windowsPath_(chooser.filename());
}

// fl_message and fl_alert read their text as a format; "%s" keeps a '%' in it literal.

void FltkDialogs::ShowMessage(const Text& text) {
  std::string title = AnsiToUtf8(title_());
  fl_message_title(title.c_str());
  // The box has no icon.
  fl_message_icon()->hide();
  fl_message("%s", AnsiToUtf8(text).c_str());
  fl_message_icon()->show();
}

void FltkDialogs::ShowError(const Text& text) {
  std::string title = AnsiToUtf8(title_());
  fl_message_title(title.c_str());
  fl_alert("%s", AnsiToUtf8(text).c_str());
}
