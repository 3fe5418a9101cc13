#pragma once

#include "widgets/win32/windows_headers.h"

/// Draws a folder size pixels square with its top left at x, y: open for the chain from the root
/// to the current folder, closed for a subfolder.
void DrawFolderIcon(HDC dc, int x, int y, int size, bool open);
/// Draws a drive size pixels square with its top left at x, y.
void DrawDriveIcon(HDC dc, int x, int y, int size);
