#include "widgets/win32/label_view.h"

#include "widgets/tlabel.h"

LabelView::LabelView(TLabel& label, HWND parent, int id)
    // A display name may hold '&', which would otherwise mark a mnemonic. The label leaves
    // alone what the controls over it show.
    : ControlView(label, parent, id, "STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_CLIPSIBLINGS),
      label_(label) {
  label_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

LabelView::~LabelView() { label_.ViewChanged = nullptr; }

void LabelView::Place(const ViewFonts& fonts) {
  ControlView::Place(fonts);
  Fit();
}

void LabelView::Mirror() {
  SetWindowTextA(Handle(), label_.Caption().c_str());
  Fit();
}

void LabelView::Fit() {
  const Text& text = label_.Caption();
  HDC dc = GetDC(Handle());
  HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(Send(WM_GETFONT)));
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, previous);
  ReleaseDC(Handle(), dc);
  // Moving the edge repaints what the label no longer covers.
  SetWindowPos(Handle(), nullptr, 0, 0, extent.cx, metrics.tmHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(Handle(), nullptr, TRUE);
}
