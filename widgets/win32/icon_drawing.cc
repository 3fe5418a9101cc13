#include "widgets/win32/icon_drawing.h"

#include <algorithm>

#include "widgets/tcontrol.h"

namespace {

// The icons are designed on a grid of 16 by 16 units, each unit as many pixels as the size
// gives; the far edges are scaled, so that the units meet without gaps.
constexpr int kGrid = 16;

struct Canvas {
  HDC dc;
  int x;
  int y;
  int size;

  void Fill(int left, int top, int right, int bottom, COLORREF colour) const {
    RECT rect = {x + MulDivRounded(left, size, kGrid), y + MulDivRounded(top, size, kGrid),
                 x + MulDivRounded(right + 1, size, kGrid),
                 y + MulDivRounded(bottom + 1, size, kGrid)};
    SetDCBrushColor(dc, colour);
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  }
};

constexpr COLORREF kFolderEdge = RGB(128, 96, 0);
constexpr COLORREF kFolderFill = RGB(240, 200, 80);
constexpr COLORREF kFolderFlap = RGB(255, 232, 150);
constexpr COLORREF kDriveEdge = RGB(64, 64, 64);
constexpr COLORREF kDriveFill = RGB(192, 192, 192);
constexpr COLORREF kDriveLight = RGB(0, 192, 0);

}  // namespace

void DrawFolderIcon(HDC dc, int x, int y, int size, bool open) {
  Canvas canvas{dc, x, y, size};
  // The tab at the top left opens into the body below it.
  canvas.Fill(1, 1, 6, 2, kFolderEdge);
  canvas.Fill(2, 2, 6, 2, kFolderFill);
  canvas.Fill(1, 3, 14, 12, kFolderEdge);
  canvas.Fill(2, 4, 13, 11, kFolderFill);
  canvas.Fill(2, 3, 5, 3, kFolderFill);
  if (!open) return;
  // The open flap leans back towards its top, one unit every two rows.
  for (int row = 6; row <= 12; ++row) {
    int lean = (12 - row) / 2;
    int left = 1 + lean;
    int right = std::min(15, 13 + lean);
    bool edgeRow = row == 6 || row == 12;
    canvas.Fill(left, row, right, row, kFolderEdge);
    if (!edgeRow) canvas.Fill(left + 1, row, right - 1, row, kFolderFlap);
  }
}

void DrawDriveIcon(HDC dc, int x, int y, int size) {
  Canvas canvas{dc, x, y, size};
  canvas.Fill(1, 5, 14, 11, kDriveEdge);
  canvas.Fill(2, 6, 13, 10, kDriveFill);
  canvas.Fill(11, 9, 12, 9, kDriveLight);
}
