/*
 * Adds a memo to its form's controls and reports changed lines.
 */
#include "widgets/tmemo.h"

#include "widgets/tform.h"

TMemo::TMemo(TForm& owner) : TControl(owner) { owner.Controls.emplace_back(this); }

void TMemo::SetLines(const TStringList& lines) {
  lines_ = lines.Lines();
  Changed();
}

void TMemo::Clear() {
  // Leaves no line at all, whereas a new memo starts with one empty line.
  lines_.clear();
  Changed();
}
