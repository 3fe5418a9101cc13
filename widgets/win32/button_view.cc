/*
 * Copies a button model's caption to a native push button and passes clicks back to the model.
 */
#include "widgets/win32/button_view.h"

#include "widgets/tbutton.h"

ButtonView::ButtonView(TButton& button, HWND parent, int id)
    : ControlView(button, parent, id, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON), button_(button) {
  SetWindowTextA(Handle(), button_.Caption.c_str());
  button_.ViewChanged = [this] { SetWindowTextA(Handle(), button_.Caption.c_str()); };
}

// The hook captures this view, so it must not outlive it.
ButtonView::~ButtonView() { button_.ViewChanged = nullptr; }

void ButtonView::Command(int code) {
  if (code == BN_CLICKED) button_.UserClick();
}

// Returns false even after changing the style, so the button still handles the focus message
// itself.
bool ButtonView::Filter(UINT message, WPARAM, LPARAM, LRESULT&) {
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS)
    Send(BM_SETSTYLE, message == WM_SETFOCUS ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  return false;
}
