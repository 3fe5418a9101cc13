/*
 * Puts a form on the screen as a top-level window and keeps the two in step. The constructor
 * creates the window, brings the form to its monitor's density, builds a view for each control and
 * only then listens to the form. Changes in the form arrive through ViewChanged and are applied by
 * Mirror; window messages arrive through WindowProc, and Handle passes them to the view of the
 * control concerned or to the form. The window finds its object through the pointer in
 * GWLP_USERDATA, which is cleared before the window is destroyed.
 */
#include "widgets/win32/form_view.h"

#include <algorithm>
#include <variant>

#include "platform/platform.h"
#include "widgets/tapplication.h"
#include "widgets/tbutton.h"
#include "widgets/tcombo_box.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"
#include "widgets/tlabel.h"
#include "widgets/tmemo.h"
#include "widgets/win32/button_view.h"
#include "widgets/win32/directory_list_box_view.h"
#include "widgets/win32/drive_combo_box_view.h"
#include "widgets/win32/drop_down_view.h"
#include "widgets/win32/label_view.h"
#include "widgets/win32/memo_view.h"
#include "widgets/win32/pixels_per_inch.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

constexpr char kWindowClass[] = "TarnoquellForm";
// WS_CLIPCHILDREN keeps the form's own background painting off its controls.
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = 0;
constexpr int kFirstControlId = 100;
// Posted on the first focus: the activation may open modal boxes, which must not run inside the
// focus change that raised it.
constexpr UINT kActivateMessage = WM_APP + 1;

void RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIcon(nullptr, IDI_APPLICATION);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // A window class takes a system colour as its index plus one, so that index 0 differs from no
  // brush.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  RegisterClassExA(&windowClass);  // fails harmlessly once registered
}

// A form scaled at start has its place scaled too, and is kept on the work area of its monitor,
// its top left corner first.
POINT PlaceOnScreen(int left, int top, SIZE outer) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoA(MonitorFromPoint({left, top}, MONITOR_DEFAULTTONEAREST), &monitor))
    return {left, top};
  const RECT& area = monitor.rcWork;
  // The left edge is applied last and so wins for a window too wide to fit. On a work area from 0
  // to 1920, a window 800 wide at 1500 moves to 1120; one 2000 wide gets -80 from the inner step
  // and ends at 0.
  left = std::max<LONG>(area.left, std::min<LONG>(left, area.right - outer.cx));
  top = std::max<LONG>(area.top, std::min<LONG>(top, area.bottom - outer.cy));
  return {left, top};
}

// The overloads pair each control type with its view, and std::visit in CreateControls picks among
// them. A type added to TControlRef needs one here, or the visit does not compile unless its
// pointer converts to one of these.
std::unique_ptr<ControlView> MakeView(TLabel* model, HWND parent, int id) {
  return std::make_unique<LabelView>(*model, parent, id);
}
std::unique_ptr<ControlView> MakeView(TComboBox* model, HWND parent, int id) {
  return std::make_unique<DropDownView>(*model, parent, id);
}
std::unique_ptr<ControlView> MakeView(TMemo* model, HWND parent, int id) {
  return std::make_unique<MemoView>(*model, parent, id);
}
std::unique_ptr<ControlView> MakeView(TButton* model, HWND parent, int id) {
  return std::make_unique<ButtonView>(*model, parent, id);
}
std::unique_ptr<ControlView> MakeView(TDirectoryListBox* model, HWND parent, int id) {
  return std::make_unique<DirectoryListBoxView>(*model, parent, id);
}
std::unique_ptr<ControlView> MakeView(TDriveComboBox* model, HWND parent, int id) {
  return std::make_unique<DriveComboBoxView>(*model, parent, id);
}

}  // namespace

FormView::FormView(TForm& form) : form_(form), pixelsPerInch_(form.Application.PixelsPerInch) {
  RegisterWindowClass(WindowProc);
  SIZE outer = OuterSize(form.ClientWidth, form.ClientHeight, kStyle, kExStyle, pixelsPerInch_);
  POINT place =
      PlaceOnScreen(ScaledTo(form.Left, pixelsPerInch_), ScaledTo(form.Top, pixelsPerInch_), outer);
  handle_ =
      CreateWindowExA(kExStyle, kWindowClass, form.Caption().c_str(), kStyle, place.x, place.y,
                      outer.cx, outer.cy, nullptr, nullptr, GetModuleHandleA(nullptr), this);
  if (!handle_) throw EPlatformError("Cannot create the window " + form.Caption() + ".");
  // The form was scaled to the system's density; the monitor it opens on may have another.
  int monitor = WindowPixelsPerInch(handle_);
  // No views exist yet, so this scales only the form and the window; the fonts are then made once,
  // at the final density.
  if (monitor != pixelsPerInch_) Rescale(monitor, nullptr);
  fonts_ = std::make_unique<ViewFonts>(pixelsPerInch_);
  try {
    CreateControls();
  } catch (...) {
    // The window must not reach this object once the constructor has failed.
    SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
    DestroyWindow(handle_);
    throw;
  }
  // Set after the last step that may fail and be caught above, so that a failed constructor leaves
  // the form no callback into a dead object. The Mirror that follows picks up the form's present
  // state, showing the window if the form is already visible.
  form_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

FormView::~FormView() {
  form_.ViewChanged = nullptr;
  // The views go while their windows still exist; destroying the form's window first would destroy
  // its children under them.
  views_.clear();
  SetWindowLongPtrA(handle_, GWLP_USERDATA, 0);
  DestroyWindow(handle_);
}

HWND FormView::Handle(const TControl& control) const {
  for (const auto& view : views_)
    if (&view->Model() == &control) return view->Handle();
  return nullptr;
}

void FormView::CreateControls() {
  // The dialog keys move the focus in the order the controls were created; each keeps the id
  // of its place in the form.
  for (const TControlRef& control : form_.InTabOrder()) {
    // Creation follows the tab order but the id follows the place in Controls: a control third in
    // Controls and first in tab order is created first, with id 102.
    auto place = std::find(form_.Controls.begin(), form_.Controls.end(), control);
    int id = kFirstControlId + static_cast<int>(place - form_.Controls.begin());
    views_.push_back(
        std::visit([&](auto* model) { return MakeView(model, handle_, id); }, control));
    views_.back()->OnFocus = [this] { ControlFocused(); };
    views_.back()->Place(*fonts_);
  }
  // A label stands for text drawn on the form itself: every control stands over it, and a long
  // text runs under its neighbours.
  for (const auto& view : views_)
    if (dynamic_cast<LabelView*>(view.get()))
      SetWindowPos(view->Handle(), HWND_BOTTOM, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// Applies only what differs from the window, so a call with nothing changed does not show or hide
// it again.
void FormView::Mirror() {
  char shown[256] = "";
  GetWindowTextA(handle_, shown, sizeof shown);
  if (form_.Caption() != shown) SetWindowTextA(handle_, form_.Caption().c_str());
  bool visible = IsWindowVisible(handle_);
  if (form_.Visible() && !visible)
    ShowWindow(handle_, SW_SHOWDEFAULT);
  else if (!form_.Visible() && visible)
    ShowWindow(handle_, SW_HIDE);
}

// ScaleBy needs the old density as its divisor, so pixelsPerInch_ is replaced only afterwards:
// from 96 to 144, a width of 200 becomes 300. With a suggested rectangle the window takes it as it
// is; without one it keeps its place and is sized around the form's client area.
void FormView::Rescale(int pixelsPerInch, const RECT* suggested) {
  form_.ScaleBy(pixelsPerInch, pixelsPerInch_);
  pixelsPerInch_ = pixelsPerInch;
  if (suggested) {
    SetWindowPos(handle_, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SIZE outer = OuterSize(form_.ClientWidth, form_.ClientHeight, kStyle, kExStyle, pixelsPerInch);
    SetWindowPos(handle_, nullptr, 0, 0, outer.cx, outer.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (views_.empty()) return;
  // The controls take the new fonts before the old ones go.
  auto fonts = std::make_unique<ViewFonts>(pixelsPerInch);
  for (const auto& view : views_) view->Place(*fonts);
  fonts_ = std::move(fonts);
}

// Runs whenever a control takes the focus. awaitingFocus_ is cleared before the message is posted
// and not set again, so the form is activated once in the life of this view, even if it is hidden
// and shown again.
void FormView::ControlFocused() {
  HWND focus = GetFocus();
  if (focus && IsChild(handle_, focus)) focused_ = focus;
  if (awaitingFocus_ && form_.Visible() && IsWindowVisible(handle_)) {
    awaitingFocus_ = false;
    PostMessageA(handle_, kActivateMessage, 0, 0);
  }
}

// Falls back to the first tab stop when no control has had the focus yet, or the remembered one is
// destroyed or disabled. Without a tab stop the focus stays on the form's window.
void FormView::RestoreFocus() {
  HWND target = focused_ && IsWindow(focused_) && IsWindowEnabled(focused_)
                    ? focused_
                    : GetNextDlgTabItem(handle_, nullptr, FALSE);
  if (target) SetFocus(target);
}

void FormView::MoveFocus(HWND target) {
  if (!target) return;
  // As the dialog keys do: an edit entered by the keyboard has its text selected.
  if (SendMessageA(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
    SendMessageA(target, EM_SETSEL, 0, -1);
  SetFocus(target);
}

ControlView* FormView::ViewOf(HWND control) const {
  for (const auto& view : views_)
    if (view->Handle() == control) return view.get();
  return nullptr;
}

LRESULT CALLBACK FormView::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* self = static_cast<FormView*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    // CreateWindowExA has not returned yet, but the messages it sends already reach Handle, which
    // works with handle_.
    self->handle_ = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* view = reinterpret_cast<FormView*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  // Covers messages that come before WM_NCCREATE and those sent after the pointer was cleared for
  // destruction.
  if (!view) return DefWindowProcA(window, message, wParam, lParam);
  return view->Handle(message, wParam, lParam);
}

LRESULT FormView::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        // The control still holds the focus at this point; it is noted here for RestoreFocus to
        // use on return.
        HWND focus = GetFocus();
        if (focus && IsChild(handle_, focus)) focused_ = focus;
      }
      break;  // an activated window takes the focus, and hands it on below
    case WM_SETFOCUS:
      RestoreFocus();
      return 0;
    case WM_NEXTDLGCTL:
      // With a nonzero low word in lParam, wParam is the control to go to; otherwise a nonzero
      // wParam asks for the previous tab stop and zero for the next.
      MoveFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                               : GetNextDlgTabItem(handle_, GetFocus(), wParam != 0));
      return 0;
    case WM_COMMAND:
      // A command from a menu or accelerator carries no control window, so it finds no view and is
      // dropped.
      if (ControlView* control = ViewOf(reinterpret_cast<HWND>(lParam)))
        control->Command(HIWORD(wParam));
      return 0;
    case WM_DRAWITEM: {
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (ControlView* control = ViewOf(item.hwndItem)) {
        control->DrawItem(item);
        return TRUE;
      }
      break;
    }
    case WM_DPICHANGED:
      Rescale(LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      // Default handling would destroy the window under its views. The form decides instead, and
      // Mirror hides the window if the form is no longer visible.
      form_.UserClose();
      return 0;
    case kActivateMessage:
      form_.UserActivate();
      return 0;
  }
  return DefWindowProcA(handle_, message, wParam, lParam);
}
