#pragma once

#include <functional>

#include "core/text.h"
#include "widgets/tcontrol.h"

/// A push button.
class TButton : public TControl {
 public:
  explicit TButton(TForm& owner);

  /// User action: a click, or the space bar while the button has the focus.
  void UserClick();

  Text Caption;
  std::function<void()> OnClick;
};
