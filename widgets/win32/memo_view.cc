/*
 * Copies a memo's lines one way into a multi-line EDIT, at construction and again on each
 * ViewChanged call, and keeps Tab and Escape from the control.
 */
#include "widgets/win32/memo_view.h"

#include "widgets/tmemo.h"

MemoView::MemoView(TMemo& memo, HWND parent, int id)
    : ControlView(memo, parent, id, "EDIT",
                  WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE),
      memo_(memo) {
  memo_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

// The callback holds this view's address, so it must not outlive the view.
MemoView::~MemoView() { memo_.ViewChanged = nullptr; }

void MemoView::Mirror() {
  Text text;
  for (const Text& line : memo_.Lines()) {
    // Compares addresses, not texts, so a repeated line still gets its break: "a", "a" becomes
    // "a\r\na".
    if (&line != &memo_.Lines().front()) text += "\r\n";
    text += line;
  }
  SetWindowTextA(Handle(), text.c_str());
}

bool MemoView::Filter(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  // A multi-line edit under the dialog keys would take Tab as a character and send its parent
  // WM_CLOSE on Escape.
  if (message == WM_KEYDOWN && wParam == VK_TAB) {
    SendMessageA(GetParent(Handle()), WM_NEXTDLGCTL, (GetKeyState(VK_SHIFT) & 0x8000) != 0, 0);
    result = 0;
    return true;
  }
  bool swallowed = (message == WM_KEYDOWN && wParam == VK_ESCAPE) ||
                   (message == WM_CHAR && (wParam == '\t' || wParam == 0x1B));
  result = 0;
  return swallowed;
}
