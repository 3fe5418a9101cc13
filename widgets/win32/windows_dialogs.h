#pragma once

#include <functional>
#include <optional>

#include "core/dialogs.h"

/// The boxes of the program on Windows: the shell's folder dialog, the message box and the error
/// box, each modal over the application's windows and titled with the application title.
class WindowsDialogs : public Dialogs {
 public:
  /// title gives the application title at the moment a box opens.
  explicit WindowsDialogs(std::function<Text()> title);

  std::optional<Text> BrowseForFolder(const Text& prompt) override;
  void ShowMessage(const Text& text) override;
  void ShowError(const Text& text) override;

 private:
  std::function<Text()> title_;
};
