#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "core/dialogs.h"

/// Dialogs for tests: answers come from a script, and every box shown is recorded in order.
class ScriptedDialogs : public Dialogs {
 public:
  /// Answers of the folder dialog, taken in order; when none is left the user cancels.
  std::deque<std::optional<Text>> folderAnswers;
  /// What was shown, in order: "browse: PROMPT", "message: TEXT" or "error: TEXT".
  std::vector<Text> shown;

  std::optional<Text> BrowseForFolder(const Text& prompt) override;
  void ShowMessage(const Text& text) override;
  void ShowError(const Text& text) override;
};
