#pragma once

#include <functional>

class Platform;
class TForm;

/// number * numerator / denominator rounded half away from zero, as Windows' MulDiv; -1 when
/// denominator is 0 or the result does not fit.
int MulDivRounded(int number, int numerator, int denominator);

/// What every control shares: its owner, its place in the layout, its font and its tab stop.
class TControl {
 public:
  explicit TControl(TForm& owner) : Owner(owner) {}
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  /// Places the control within the owner's client area.
  void SetBounds(int left, int top, int width, int height);
  /// Scales position and size by multiplier / divider, as the form does for the screen.
  void ChangeScale(int multiplier, int divider);

  TForm& Owner;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  /// Place in keyboard navigation; -1 for a control that never takes the focus.
  int TabOrder = -1;
  bool FontBold = false;
  /// The view's hook, called after every change of what the control shows.
  std::function<void()> ViewChanged;

 protected:
  /// The system of the owner's application.
  Platform& platform() const;
  void Changed() const {
    if (ViewChanged) ViewChanged();
  }
  /// Runs a user action through the application's event dispatch.
  void HandleUserAction(const std::function<void()>& action) const;
};
