#pragma once

#include <optional>

#include "core/text.h"

/// The modal boxes the program shows the user; each runs to its end before the call returns.
/// Declared here, below every layer that asks the user something, and built by the window
/// toolkit's views.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  /// The folder dialog showing prompt; the chosen folder when the user confirmed one.
  virtual std::optional<Text> BrowseForFolder(const Text& prompt) = 0;
  /// A box with text and one OK button, titled with the application title.
  virtual void ShowMessage(const Text& text) = 0;
  /// The error box for an error of the platform's family.
  virtual void ShowError(const Text& text) = 0;
};
