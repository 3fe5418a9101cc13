/*
 * Finds pixel densities and scales sizes by them. Newer system calls are looked up by name once
 * and kept in statics; where one is missing or fails, the system-wide value or call takes its
 * place.
 */
#include "widgets/win32/pixels_per_inch.h"

#include "widgets/tapplication.h"
#include "widgets/tcontrol.h"

namespace {

// Per-monitor densities came with Windows 10; looked up so that older systems run the program
// at the system's density.
template <class Function>
Function* UserFunction(const char* name) {
  FARPROC function = GetProcAddress(GetModuleHandleA("user32.dll"), name);
  return reinterpret_cast<Function*>(reinterpret_cast<void*>(function));
}

using GetDpiForWindowFunction = UINT WINAPI(HWND);
using AdjustWindowRectExForDpiFunction = BOOL WINAPI(RECT*, DWORD, BOOL, DWORD, UINT);

}  // namespace

int SystemPixelsPerInch() {
  HDC screen = GetDC(nullptr);
  int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return pixelsPerInch > 0 ? pixelsPerInch : kDesignPixelsPerInch;
}

int WindowPixelsPerInch(HWND window) {
  static auto* getDpiForWindow = UserFunction<GetDpiForWindowFunction>("GetDpiForWindow");
  // Zero stands for both a missing function and a failed call, so either falls back to the
  // system's density.
  int pixelsPerInch = getDpiForWindow ? static_cast<int>(getDpiForWindow(window)) : 0;
  return pixelsPerInch > 0 ? pixelsPerInch : SystemPixelsPerInch();
}

int ScaledTo(int pixels, int pixelsPerInch) {
  // For example, 10 design pixels at 144 pixels per inch become 15.
  return MulDivRounded(pixels, pixelsPerInch, kDesignPixelsPerInch);
}

SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, int pixelsPerInch) {
  static auto* adjustForDpi =
      UserFunction<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
  RECT rect = {0, 0, width, height};
  if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, pixelsPerInch))
    AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  // The frame grows outwards from a client area at 0, 0, so left and top can be negative and the
  // size must be a difference.
  return {rect.right - rect.left, rect.bottom - rect.top};
}
