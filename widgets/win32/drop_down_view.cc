#include "widgets/win32/drop_down_view.h"

#include "widgets/tcombo_box.h"
#include "widgets/tcontrol.h"

namespace {

int HeightOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

}  // namespace

DropDownView::DropDownView(TControl& model, HWND parent, int id, DWORD style)
    : ControlView(model, parent, id, "COMBOBOX",
                  WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | style) {}

void DropDownView::Place(const ViewFonts& fonts) {
  ControlView::Place(fonts);
  // The closed control is its selection field and a frame around it; the field is set so that
  // the whole is as high as the model. What a field height gives differs between systems and
  // versions of the control, so the result is measured and corrected once.
  int field = static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  for (int attempt = 0; attempt < 2 && HeightOf(Handle()) != Model().Height; ++attempt) {
    field += Model().Height - HeightOf(Handle());
    Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
  // The window's height given to a drop-down list is that of the control with its list open.
  int entry = static_cast<int>(Send(CB_GETITEMHEIGHT, 0));
  Send(CB_SETMINVISIBLE, kDropDownCount);
  SetWindowPos(Handle(), nullptr, 0, 0, Model().Width,
               Model().Height + kDropDownCount * entry + Scaled(2),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DropDownView::Show(const std::vector<Text>& entries, int index) {
  if (entries != shown_) {
    Send(WM_SETREDRAW, FALSE);
    Send(CB_RESETCONTENT);
    for (const Text& entry : entries)
      Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
    shown_ = entries;
  }
  if (Selected() != index) Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}
