#include "widgets/tcontrol.h"

#include "widgets/tapplication.h"
#include "widgets/tform.h"

void TControl::SetBounds(int left, int top, int width, int height) {
  Left = left;
  Top = top;
  Width = width;
  Height = height;
}

void TControl::HandleUserAction(const std::function<void()>& action) const {
  Owner.Application.HandleEvent(action);
}
