#include "widgets/fltk/icon_image.h"

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <FL/Fl_RGB_Image.H>

#include "widgets/fltk/view_style.h"
#include "widgets/icons.h"

namespace {

// The icon's pixels are enlarged by a whole factor, so that its edges stay as crisp as at the
// design's density, and it stands in the middle of its place at the screen's scale (at 144
// pixels per inch, 16 pixels in a place of 24).
std::vector<uchar> IconPixels(const Icon& icon, int left, int width, int height) {
  std::vector<uchar> pixels(static_cast<size_t>(width * height * 4), 0);
  int factor =
      std::max(1, std::min(Scaled(icon.width) / icon.width, Scaled(icon.Height()) / icon.Height()));
  int across = left + (Scaled(icon.width) - factor * icon.width) / 2;
  int down = (Scaled(icon.Height()) - factor * icon.Height()) / 2;
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.width; ++x) {
      std::optional<IconColour> colour = icon.At(x, y);
      if (!colour) continue;
      for (int row = down + y * factor; row < std::min(down + (y + 1) * factor, height); ++row)
        for (int column = across + x * factor; column < across + (x + 1) * factor; ++column) {
          uchar* p = &pixels[static_cast<size_t>((row * width + column) * 4)];
          p[0] = colour->red, p[1] = colour->green, p[2] = colour->blue, p[3] = 255;
        }
    }
  return pixels;
}

}  // namespace

Fl_Image* IconImage(const Icon& icon, int left, int height) {
  if (height < 0) height = Scaled(icon.Height());
  int width = left + Scaled(icon.width);
  // Keyed by the scale too: a test may set another one for its next window.
  static std::map<std::tuple<const Icon*, int, int, int>, std::unique_ptr<Fl_Image>> images;
  std::unique_ptr<Fl_Image>& image = images[{&icon, left, height, Scaled(icon.width)}];
  if (!image) {
    std::vector<uchar> pixels = IconPixels(icon, left, width, height);
    Fl_RGB_Image borrowed(pixels.data(), width, height, 4);
    image.reset(borrowed.copy());  // the copy owns its pixels
  }
  return image.get();
}
