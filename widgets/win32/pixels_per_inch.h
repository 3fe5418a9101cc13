#pragma once

#include "widgets/win32/windows_headers.h"

/// The system's density in pixels per inch, the one the forms are scaled to when created.
int SystemPixelsPerInch();
/// The density of the monitor that window is on; the system's where the system has no other.
int WindowPixelsPerInch(HWND window);
/// pixels of the design at 96 pixels per inch, at pixelsPerInch, rounded as the forms round.
int ScaledTo(int pixels, int pixelsPerInch);
/// The outer size of a window of style and exStyle whose client area is width by height.
SIZE OuterSize(int width, int height, DWORD style, DWORD exStyle, int pixelsPerInch);
