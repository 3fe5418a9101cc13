/*
 * Replays queued folder answers and logs each box shown.
 */
#include "platform/testing/scripted_dialogs.h"

std::optional<Text> ScriptedDialogs::BrowseForFolder(const Text& prompt) {
  shown.push_back("browse: " + prompt);
  if (folderAnswers.empty()) return std::nullopt;
  // A queued nullopt also cancels, so a script can cancel first and answer later.
  std::optional<Text> answer = folderAnswers.front();
  folderAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowMessage(const Text& text) { shown.push_back("message: " + text); }

void ScriptedDialogs::ShowError(const Text& text) { shown.push_back("error: " + text); }
