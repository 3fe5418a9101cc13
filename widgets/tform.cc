#include "widgets/tform.h"

#include "widgets/tapplication.h"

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
    activated_ = true;
    if (OnActivate) OnActivate();
  });
}

void TForm::UserClose() {
  Application.HandleEvent([this] { Close(); });
}
