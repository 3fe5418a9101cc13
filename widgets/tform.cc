/*
 * Carries out a window's state changes and tells its view about them through Changed. User actions
 * run inside Application.HandleEvent, which shows a handler's EPlatformError as an error message.
 */
#include "widgets/tform.h"

#include <algorithm>
#include <variant>

#include "widgets/tapplication.h"
#include "widgets/tbutton.h"
#include "widgets/tcombo_box.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tlabel.h"
#include "widgets/tmemo.h"

namespace {

// The visitor in ScaleBy calls this for each control: a directory list matches the second overload
// exactly, while the other kinds convert to TControl* and are left alone.
void ScaleItemHeight(TControl*, int, int) {}
void ScaleItemHeight(TDirectoryListBox* list, int multiplier, int divider) {
  list->ItemHeight = MulDivRounded(list->ItemHeight, multiplier, divider);
}

}  // namespace

void TForm::SetCaption(const Text& caption) {
  caption_ = caption;
  Changed();
}

void TForm::Show() {
  visible_ = true;
  Changed();
}

void TForm::Close() {
  visible_ = false;
  if (Application.MainForm == this) Application.Terminate();
  Changed();
}

void TForm::UserActivate() {
  Application.HandleEvent([this] {
    if (activated_) return;
    // Set before the handler runs, so that a handler that activates the form again or throws is
    // still not run twice.
    activated_ = true;
    if (OnActivate) OnActivate();
  });
}

void TForm::UserClose() {
  Application.HandleEvent([this] { Close(); });
}

void TForm::ScaleBy(int multiplier, int divider) {
  ClientWidth = MulDivRounded(ClientWidth, multiplier, divider);
  ClientHeight = MulDivRounded(ClientHeight, multiplier, divider);
  for (const TControlRef& control : Controls)
    std::visit(
        [&](auto* model) {
          model->ChangeScale(multiplier, divider);
          ScaleItemHeight(model, multiplier, divider);
        },
        control);
  // One notification, after every control has its new bounds.
  Changed();
}

std::vector<TControlRef> TForm::InTabOrder() const {
  auto tabOrder = [](const TControlRef& control) {
    return std::visit([](auto* model) { return model->TabOrder; }, control);
  };
  std::vector<TControlRef> ordered = Controls;
  // Stable, so controls with the same TabOrder keep their order of creation.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](const auto& a, const auto& b) { return tabOrder(a) < tabOrder(b); });
  return ordered;
}
