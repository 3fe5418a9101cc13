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

std::vector<uchar> IconPixels(const Icon& icon, int left, int width, int height) {
  std::vector<uchar> pixels(static_cast<size_t>(width * height * 4), 0);
  for (int y = 0; y < icon.Height(); ++y)
    for (int x = 0; x < icon.width; ++x) {
      std::optional<IconColour> colour = icon.At(x, y);
      if (!colour) continue;
      // The far edges are scaled, so that the enlarged pixels meet without gaps.
      for (int row = Scaled(y); row < std::min(Scaled(y + 1), height); ++row)
        for (int column = left + Scaled(x); column < left + Scaled(x + 1); ++column) {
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
