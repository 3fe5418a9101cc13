/*
 * Ties a native child window to its model by subclassing it. Each message goes to the derived
 * view's Filter first and, unless handled there, on to the control's own procedure.
 */
#include "widgets/win32/control_view.h"

#include "platform/platform.h"
#include "widgets/tapplication.h"
#include "widgets/tcontrol.h"
#include "widgets/win32/pixels_per_inch.h"
#include "widgets/win32/view_fonts.h"

ControlView::ControlView(TControl& model, HWND parent, int id, const char* windowClass, DWORD style,
                         DWORD exStyle)
    : model_(model), pixelsPerInch_(kDesignPixelsPerInch) {
  handle_ = CreateWindowExA(exStyle, windowClass, "", WS_CHILD | WS_VISIBLE | style, model.Left,
                            model.Top, model.Width, model.Height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            GetModuleHandleA(nullptr), nullptr);
  // Thrown before the subclass is installed; the destructor does not run for a failed constructor,
  // and there is no window to destroy.
  if (!handle_) throw EPlatformError(Text("Cannot create a control of the class ") + windowClass);
  SetWindowSubclass(handle_, Subclass, 0, reinterpret_cast<DWORD_PTR>(this));
}

ControlView::~ControlView() {
  // Removed first, so that the messages DestroyWindow sends no longer reach an object whose
  // derived part is already gone.
  RemoveWindowSubclass(handle_, Subclass, 0);
  DestroyWindow(handle_);
}

void ControlView::Place(const ViewFonts& fonts) {
  // Stored before anything else, so that Scaled already answers for the new density when a derived
  // Place continues.
  pixelsPerInch_ = fonts.PixelsPerInch();
  Send(WM_SETFONT, reinterpret_cast<WPARAM>(fonts.Font(model_.FontBold)), TRUE);
  SetWindowPos(handle_, nullptr, model_.Left, model_.Top, model_.Width, model_.Height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

int ControlView::Scaled(int pixels) const { return ScaledTo(pixels, pixelsPerInch_); }

LRESULT CALLBACK ControlView::Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self) {
  auto* view = reinterpret_cast<ControlView*>(self);
  LRESULT result = 0;
  if (view->Filter(message, wParam, lParam, result)) return result;
  result = DefSubclassProc(window, message, wParam, lParam);
  // Runs after the control has processed the focus itself; a Filter that handles WM_SETFOCUS
  // suppresses this call too.
  if (message == WM_SETFOCUS && view->OnFocus) view->OnFocus();
  return result;
}
