#include "widgets/tcontrol.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "widgets/tapplication.h"
#include "widgets/tform.h"

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

int MulDivRounded(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  int64_t product = static_cast<int64_t>(number) * numerator;
  int64_t magnitude = (std::abs(product) + std::abs(static_cast<int64_t>(denominator)) / 2) /
                      std::abs(static_cast<int64_t>(denominator));
  int64_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
  return result < INT_MIN || result > INT_MAX ? -1 : static_cast<int>(result);
}

void TControl::ChangeScale(int multiplier, int divider) {
  // The far edges are scaled rather than the sizes, so that controls that meet in the design
  // still meet: Windows maps a dialog's rectangles to pixels edge by edge too.
  int left = MulDivRounded(Left, multiplier, divider);
  int top = MulDivRounded(Top, multiplier, divider);
  SetBounds(left, top, MulDivRounded(Left + Width, multiplier, divider) - left,
            MulDivRounded(Top + Height, multiplier, divider) - top);
}

Platform& TControl::platform() const { return Owner.Application.platform(); }

void TControl::HandleUserAction(const std::function<void()>& action) const {
  Owner.Application.HandleEvent(action);
}
