#pragma once

#include "widgets/win32/windows_headers.h"

struct Icon;

/// Draws icon with its top left at x, y, width pixels wide and as many pixels high for each of
/// its rows as for each of its columns; its transparent pixels are left as they are.
void DrawIcon(HDC dc, const Icon& icon, int x, int y, int width);
