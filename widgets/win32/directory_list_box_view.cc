/*
 * Shows a folder list as an owner-drawn list box. Mirror refills the native list from the model
 * whenever the model reports a change, while a double click or Enter asks the model to open the
 * highlighted folder. Drawing reads names, levels and icons from the model by row index, so both
 * lists must hold the same entries in the same order.
 */
#include "widgets/win32/directory_list_box_view.h"

#include <algorithm>

#include "widgets/icons.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/win32/icon_drawing.h"

namespace {

// The design's measures at 96 pixels per inch.
constexpr int kIndent = 8;
constexpr int kIconSize = 16;
constexpr int kMargin = 2;

// WM_GETDLGCODE may come without a message, so a null pointer counts as not Enter.
bool IsEnter(const MSG* message) {
  return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

}  // namespace

DirectoryListBoxView::DirectoryListBoxView(TDirectoryListBox& list, HWND parent, int id)
    : ControlView(list, parent, id, "LISTBOX",
                  WS_TABSTOP | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                      LBS_NOINTEGRALHEIGHT,
                  WS_EX_CLIENTEDGE),
      list_(list) {
  list_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

DirectoryListBoxView::~DirectoryListBoxView() { list_.ViewChanged = nullptr; }

void DirectoryListBoxView::Place(const ViewFonts& fonts) {
  ControlView::Place(fonts);
  // ItemHeight is sent as it is, because the form's ScaleBy has already scaled it; Scaled would
  // apply the density twice.
  Send(LB_SETITEMHEIGHT, 0, list_.ItemHeight);
}

void DirectoryListBoxView::Command(int code) {
  if (code == LBN_DBLCLK) OpenHighlighted();
}

void DirectoryListBoxView::OpenHighlighted() {
  int index = static_cast<int>(Send(LB_GETCURSEL));
  // LB_GETCURSEL gives -1 when no row is highlighted, and then nothing opens.
  if (index >= 0) list_.UserOpen(index);
}

bool DirectoryListBoxView::Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  // The dialog keys would take Enter for the window's default button; the list wants it.
  if (message == WM_GETDLGCODE && IsEnter(reinterpret_cast<const MSG*>(lParam))) {
    // The list's own answer is kept and only extended, so its arrow keys go on working.
    result = DefSubclassProc(Handle(), message, wParam, lParam) | DLGC_WANTMESSAGE;
    return true;
  }
  if (message == WM_KEYDOWN && wParam == VK_RETURN) {
    OpenHighlighted();
    result = 0;
    return true;
  }
  result = 0;
  // Swallows the character that follows the Enter key press, which the list box would otherwise
  // take as a search for a name.
  return message == WM_CHAR && wParam == '\r';
}

void DirectoryListBoxView::Mirror() {
  // Painting is off while the list is refilled, to avoid flicker; the list must be invalidated
  // afterwards because nothing was drawn meanwhile.
  Send(WM_SETREDRAW, FALSE);
  Send(LB_RESETCONTENT);
  for (const TFolderEntry& entry : list_.Entries())
    Send(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.name.c_str()));
  int current = list_.ItemIndex();
  Send(LB_SETCURSEL, static_cast<WPARAM>(current));
  // The current folder and as many of its subfolders as fit are in view.
  RECT client{};
  GetClientRect(Handle(), &client);
  // The inner minimum prevents a division by zero for an item height of 0, the outer one counts a
  // row even when the list is lower than that.
  int rows = std::max(1, static_cast<int>(client.bottom / std::max(1, list_.ItemHeight)));
  Send(LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, current - rows + 1)));
  Send(WM_SETREDRAW, TRUE);
  InvalidateRect(Handle(), nullptr, TRUE);
}

void DirectoryListBoxView::DrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  int index = static_cast<int>(item.itemID);
  // An empty list can still ask for drawing, with an item ID of -1; it gets just the background.
  if (index < 0 || index >= static_cast<int>(list_.Entries().size())) return;
  const TFolderEntry& entry = list_.Entries()[static_cast<size_t>(index)];

  int icon = Scaled(kIconSize);
  int height = item.rcItem.bottom - item.rcItem.top;
  int x = item.rcItem.left + Scaled(kMargin) + entry.level * Scaled(kIndent) -
          Pan(dc, item.rcItem.right - item.rcItem.left);
  DrawIcon(dc, ListFolderIcon(entry.open), x, item.rcItem.top + (height - icon) / 2, icon);

  // Only the name is highlighted, not the indentation and the icon.
  SIZE extent{};
  GetTextExtentPoint32A(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &extent);
  RECT text = item.rcItem;
  text.left = x + icon + Scaled(kMargin);
  // The highlight spans the name and a margin on either side, cut off at the row's right edge.
  text.right = std::min<LONG>(item.rcItem.right, text.left + extent.cx + 2 * Scaled(kMargin));
  bool selected = item.itemState & ODS_SELECTED;
  if (selected) FillRect(dc, &text, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT inner = text;
  inner.left += Scaled(kMargin);
  // DT_NOPREFIX keeps an ampersand in a folder name from turning into an underline.
  DrawTextA(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &inner,
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) DrawFocusRect(dc, &text);
}

// A deep folder's indentation alone can be wider than the list, which has no scroll bar across:
// every row moves left so that the end of the current folder's name shows, but never beyond its
// icon.
int DirectoryListBoxView::Pan(HDC dc, int width) const {
  int current = list_.ItemIndex();
  if (current < 0 || current >= static_cast<int>(list_.Entries().size())) return 0;
  const TFolderEntry& entry = list_.Entries()[static_cast<size_t>(current)];
  SIZE extent{};
  GetTextExtentPoint32A(dc, entry.name.c_str(), static_cast<int>(entry.name.size()), &extent);
  int indent = entry.level * Scaled(kIndent);
  // The four margins are one before the icon, one after it and two around the name, matching
  // DrawItem. At 96 pixels per inch, level 10 and a name 60 wide give 80 + 16 + 60 + 8 = 164: a
  // width of 120 moves the rows by 44, a width of 60 by 80 instead of 104, the limit set by the
  // indentation.
  int end = indent + Scaled(kIconSize) + extent.cx + 4 * Scaled(kMargin);
  return std::clamp(end - width, 0, indent);
}
