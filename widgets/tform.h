#pragma once

#include <functional>
#include <variant>
#include <vector>

#include "core/text.h"

class TApplication;
class TButton;
class TComboBox;
class TDirectoryListBox;
class TDriveComboBox;
class TLabel;
class TMemo;

/// One of a form's controls, by its kind.
using TControlRef =
    std::variant<TLabel*, TComboBox*, TMemo*, TButton*, TDirectoryListBox*, TDriveComboBox*>;

/// A window: its title, its controls, its activation and its closing.
class TForm {
 public:
  explicit TForm(TApplication& owner) : Application(owner) {}
  TForm(const TForm&) = delete;
  TForm& operator=(const TForm&) = delete;

  const Text& Caption() const { return caption_; }
  void SetCaption(const Text& caption);
  bool Visible() const { return visible_; }
  void Show();
  /// Hides the form; closing the main form ends the event loop.
  void Close();

  /// User action: a control of the form took the focus. Raises OnActivate the first time only.
  void UserActivate();
  /// User action: the title bar's close button or the system's close command.
  void UserClose();
  /// The controls in the order the keyboard moves through them; those that never take the
  /// focus first.
  std::vector<TControlRef> InTabOrder() const;
  /// Scales the client size and every control's place, size and item height by multiplier /
  /// divider; the form's position on the screen stays.
  void ScaleBy(int multiplier, int divider);

  TApplication& Application;
  /// Position on the screen and size of the client area.
  int Left = 0;
  int Top = 0;
  int ClientWidth = 0;
  int ClientHeight = 0;
  /// The controls, in the order in which they were created.
  std::vector<TControlRef> Controls;
  std::function<void()> OnActivate;
  /// The view's hook, called after every change of what the form shows.
  std::function<void()> ViewChanged;

 private:
  void Changed() const {
    if (ViewChanged) ViewChanged();
  }

  Text caption_;
  bool visible_ = false;
  // The program has no other non-modal window, and its modal boxes hand the focus back without
  // activating anew, so the form is activated exactly once.
  bool activated_ = false;
};
