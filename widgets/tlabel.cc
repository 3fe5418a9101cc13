/*
 * Adds a label to its form's controls and reports caption changes.
 */
#include "widgets/tlabel.h"

#include "widgets/tform.h"

TLabel::TLabel(TForm& owner) : TControl(owner) { owner.Controls.emplace_back(this); }

void TLabel::SetCaption(const Text& caption) {
  caption_ = caption;
  Changed();
}
