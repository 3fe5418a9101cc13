#include "widgets/win32/drive_combo_box_view.h"

#include "widgets/icons.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/win32/icon_drawing.h"

namespace {

// The design's measures at 96 pixels per inch.
constexpr int kMargin = 2;
constexpr int kIconSize = 16;

}  // namespace

DriveComboBoxView::DriveComboBoxView(TDriveComboBox& drives, HWND parent, int id)
    : DropDownView(drives, parent, id, CBS_OWNERDRAWFIXED | CBS_HASSTRINGS), drives_(drives) {}

void DriveComboBoxView::Place(const ViewFonts& fonts) {
  DropDownView::Place(fonts);
  // The entries of the open list are as high as the selection field.
  Send(CB_SETITEMHEIGHT, 0, Send(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)));
}

// Drawn by the view, the entries stand centred in a field of any height.
void DriveComboBoxView::FitField() { SetClosedHeight(Model().Height); }

void DriveComboBoxView::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  bool selected = item.itemState & ODS_SELECTED;
  FillRect(dc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  int index = static_cast<int>(item.itemID);
  if (index < 0 || index >= drives_.Count()) return;

  int icon = Scaled(kIconSize);
  int x = rect.left + Scaled(kMargin);
  DrawIcon(dc, DriveIcon(), x, rect.top + (rect.bottom - rect.top - icon) / 2, icon);
  rect.left = x + icon + Scaled(kMargin) * 2;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  Text text = drives_.Item(index);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT))
    DrawFocusRect(dc, &item.rcItem);
}
