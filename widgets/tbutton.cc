/*
 * Adds the button to its form and runs OnClick through the application's event dispatch.
 */
#include "widgets/tbutton.h"

#include "widgets/tform.h"

TButton::TButton(TForm& owner) : TControl(owner) { owner.Controls.emplace_back(this); }

void TButton::UserClick() {
  HandleUserAction([this] {
    if (OnClick) OnClick();
  });
}
