#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/platform.h"

/// The boxes of the program in FLTK: its own directory chooser, fl_message and fl_alert, all
/// modal and titled with the application title.
class FltkDialogs : public Dialogs {
 public:
  /// title gives the application title at the moment a box opens; windowsPath turns the host
  /// folder (UTF-8) chosen in the directory chooser into a Windows path, nullopt when no drive
  /// holds it.
  FltkDialogs(std::function<Text()> title,
              std::function<std::optional<Text>(const std::string& hostPath)> windowsPath);

  std::optional<Text> BrowseForFolder(const Text& prompt) override;
  void ShowMessage(const Text& text) override;
  void ShowError(const Text& text) override;

 private:
  std::function<Text()> title_;
  std::function<std::optional<Text>(const std::string& hostPath)> windowsPath_;
};
