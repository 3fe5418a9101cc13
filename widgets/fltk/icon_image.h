#pragma once

#include <FL/Fl_Image.H>

struct Icon;

/// The icon at the screen's scale, each of its pixels enlarged by the largest whole factor that
/// fits, in the middle of its scaled place, on an image of its own made once:
/// left columns of transparent pixels before it, and height pixels high (-1 for the icon's own
/// height), any rows beyond the icon transparent and any rows of it beyond the image cut off.
Fl_Image* IconImage(const Icon& icon, int left = 0, int height = -1);
