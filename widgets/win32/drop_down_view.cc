#include "widgets/win32/drop_down_view.h"

#include "widgets/drop_down.h"

namespace {

int HeightOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect.bottom - rect.top;
}

}  // namespace

DropDownView::DropDownView(TDropDown& model, HWND parent, int id, DWORD style)
    : ControlView(model, parent, id, "COMBOBOX",
                  WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | style),
      model_(model) {
  model_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

DropDownView::~DropDownView() { model_.ViewChanged = nullptr; }

void DropDownView::Place(const ViewFonts& fonts) {
  ControlView::Place(fonts);
  FitField();
  // The window's height given to a drop-down list is that of the control with its list open.
  int entry = static_cast<int>(Send(CB_GETITEMHEIGHT, 0));
  Send(CB_SETMINVISIBLE, kDropDownCount);
  SetWindowPos(Handle(), nullptr, 0, 0, model_.Width,
               HeightOf(Handle()) + kDropDownCount * entry + Scaled(2),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DropDownView::FitField() {
  // The control draws its text at the top of its field, so the field is left at the height the
  // control gives the font, as on a Windows form scaled with its fonts: the text sits in it at
  // every density as it does at the layout's, where that height is the layout's.
}

void DropDownView::SetClosedHeight(int height) {
  // The closed control is its selection field and a frame around it. What a field height gives
  // differs between systems and versions of the control, so the result is measured and
  // corrected once.
  int field = static_cast<int>(Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
  for (int attempt = 0; attempt < 2 && HeightOf(Handle()) != height; ++attempt) {
    field += height - HeightOf(Handle());
    Send(CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void DropDownView::Command(int code) {
  // A list closed without a pick may have moved its selection back: the model follows either.
  if ((code == CBN_SELCHANGE || code == CBN_CLOSEUP) && Selected() >= 0 &&
      Selected() != model_.ItemIndex())
    model_.UserSelect(Selected());
}

void DropDownView::Mirror() {
  std::vector<Text> entries = model_.Items();
  if (entries != shown_) {
    Send(WM_SETREDRAW, FALSE);
    Send(CB_RESETCONTENT);
    for (const Text& entry : entries)
      Send(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.c_str()));
    Send(WM_SETREDRAW, TRUE);
    InvalidateRect(Handle(), nullptr, TRUE);
    shown_ = std::move(entries);
  }
  int index = model_.ItemIndex();
  if (Selected() != index) Send(CB_SETCURSEL, static_cast<WPARAM>(index));
}
