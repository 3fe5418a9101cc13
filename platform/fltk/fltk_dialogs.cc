#include "platform/fltk/fltk_dialogs.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include "core/windows_1252.h"
#include "widgets/fltk/folder_dialog_view.h"
#include "widgets/tfolder_dialog.h"

FltkDialogs::FltkDialogs(std::function<Text()> title) : title_(std::move(title)) {
  // Under the pointer the box may open partly off-screen.
  fl_message_hotspot(0);
  fl_message_font(FL_HELVETICA, 11);
  // The boxes have a single button, OK, where FLTK would say "Close".
  fl_close = "OK";
}

std::optional<Text> FltkDialogs::BrowseForFolder(const Text& prompt) {
  TFolderDialog dialog(prompt);
  FolderDialogView view(dialog, title_());
  view.Run();
  return dialog.Result();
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
