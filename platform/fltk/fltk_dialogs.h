#pragma once

#include <functional>
#include <optional>

#include "platform/platform.h"

/// The boxes of the program in FLTK: the folder dialog over the platform's drives, the message
/// box and the error box, all modal and titled with the application title.
class FltkDialogs : public Dialogs {
 public:
  /// title gives the application title at the moment a box opens.
  explicit FltkDialogs(std::function<Text()> title);

  std::optional<Text> BrowseForFolder(const Text& prompt) override;
  void ShowMessage(const Text& text) override;
  void ShowError(const Text& text) override;

 private:
  std::function<Text()> title_;
};
