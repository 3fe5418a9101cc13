#pragma once

#include <optional>
#include <span>
#include <string_view>

/// A colour of the icons' palette.
struct IconColour {
  unsigned char red;
  unsigned char green;
  unsigned char blue;
};

/// A small picture on a sheet of rows of characters, one character a pixel, each a colour of the
/// icons' palette or '.' for a transparent pixel. Icons that belong together lie side by side on
/// one sheet.
struct Icon {
  std::span<const std::string_view> sheet;
  /// The icon's first column on the sheet; it is as high as the sheet.
  int left;
  int width;

  int Height() const { return static_cast<int>(sheet.size()); }
  /// The colour of the pixel in column x of row y; nullopt where the icon is transparent.
  std::optional<IconColour> At(int x, int y) const;
};

/// A folder of the folder list, 16 by 16: open for the chain from the root to the current
/// folder, closed for a subfolder.
const Icon& ListFolderIcon(bool open);
/// A drive of the drive selector, 16 by 16.
const Icon& DriveIcon();
/// A folder of the folder dialog's tree, 16 by 14: open for the selected folder.
const Icon& TreeFolderIcon(bool open);
/// A drive of the folder dialog's tree, 16 by 14.
const Icon& TreeDriveIcon();
