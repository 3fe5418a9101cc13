#pragma once

#include <functional>
#include <optional>

#include "core/dialogs.h"

class Platform;

/// The boxes of the program in FLTK: the folder dialog over the platform's drives, the message
/// box and the error box, all modal and titled with the application title.
class FltkDialogs : public Dialogs {
 public:
  /// The folder dialog shows platform's drives; title gives the application title at the
  /// moment a box opens.
  FltkDialogs(Platform& platform, std::function<Text()> title);

  std::optional<Text> BrowseForFolder(const Text& prompt) override;
  void ShowMessage(const Text& text) override;
  void ShowError(const Text& text) override;

 private:
  Platform& platform_;
  std::function<Text()> title_;
};
