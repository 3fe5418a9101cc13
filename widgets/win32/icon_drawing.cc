/*
 * Draws an icon at a chosen width by filling one rectangle for each opaque pixel.
 */
#include "widgets/win32/icon_drawing.h"

#include <optional>

#include "widgets/icons.h"
#include "widgets/tcontrol.h"

void DrawIcon(HDC dc, const Icon& icon, int x, int y, int width) {
  // The far edges are scaled, so that the enlarged pixels meet without gaps.
  auto edge = [&](int pixels) { return MulDivRounded(pixels, width, icon.width); };
  for (int row = 0; row < icon.Height(); ++row)
    for (int column = 0; column < icon.width; ++column) {
      std::optional<IconColour> colour = icon.At(column, row);
      if (!colour) continue;
      // Three columns drawn 4 pixels wide have their edges at 0, 1, 3 and 4: the middle one takes
      // the extra pixel.
      RECT rect = {x + edge(column), y + edge(row), x + edge(column + 1), y + edge(row + 1)};
      SetDCBrushColor(dc, RGB(colour->red, colour->green, colour->blue));
      FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    }
}
