#include "widgets/icons.h"

namespace {

struct PaletteEntry {
  char key;
  IconColour colour;
};

constexpr PaletteEntry kPalette[] = {
    {'e', {128, 96, 0}},     // a folder's edge
    {'f', {240, 200, 80}},   // a folder
    {'h', {255, 232, 150}},  // an open folder's flap
    {'d', {64, 64, 64}},     // a drive's edge
    {'s', {192, 192, 192}},  // a drive
    {'w', {255, 255, 255}},  // a drive's lit top
    {'g', {0, 192, 0}},      // a drive's lamp
};

// The folder list's folder closed and open, and the drive selector's drive. The open folder's
// flap leans back towards its top, one pixel every two rows.
constexpr std::string_view kListSheet[] = {
    "................ ................ ................",
    ".eeeeee......... .eeeeee......... ................",
    ".efffff......... .efffff......... ................",
    ".effffeeeeeeeee. .effffeeeeeeeee. ................",
    ".effffffffffffe. .effffffffffffe. ................",
    ".effffffffffffe. .effffffffffffe. .dddddddddddddd.",
    ".effffffffffffe. .effeeeeeeeeeeee .dssssssssssssd.",
    ".effffffffffffe. .efehhhhhhhhhhhe .dssssssssssssd.",
    ".effffffffffffe. .efehhhhhhhhhhhe .dssssssssssssd.",
    ".effffffffffffe. .eehhhhhhhhhhhe. .dsssssssssggsd.",
    ".effffffffffffe. .eehhhhhhhhhhhe. .dssssssssssssd.",
    ".effffffffffffe. .ehhhhhhhhhhhee. .dddddddddddddd.",
    ".eeeeeeeeeeeeee. .eeeeeeeeeeeeee. ................",
    "................ ................ ................",
    "................ ................ ................",
    "................ ................ ................",
};

// The folder dialog's tree: its folder closed and open, and its drive.
constexpr std::string_view kTreeSheet[] = {
    "................ ................ ................",
    ".eeeeee......... .eeeeee......... ................",
    ".effffeeeeeeeee. .effffeeeeeeee.. ................",
    ".effffffffffffe. .efffffffffffe.. ................",
    ".effffffffffffe. .efffffffffffe.. .dddddddddddddd.",
    ".effffffffffffe. .effeeeeeeeeeeee .dwwwwwwwwwwwwd.",
    ".effffffffffffe. .efehhhhhhhhhhe. .dssssssssssssd.",
    ".effffffffffffe. .eehhhhhhhhhhe.. .dssssssssssgsd.",
    ".effffffffffffe. .eehhhhhhhhhhe.. .dssssssssssssd.",
    ".effffffffffffe. .ehhhhhhhhhhe... .dddddddddddddd.",
    ".effffffffffffe. .eeeeeeeeeeee... ................",
    ".eeeeeeeeeeeeee. ................ ................",
    "................ ................ ................",
    "................ ................ ................",
};

// Each sheet's icons, from the left.
constexpr Icon kListFolderClosed{kListSheet, 0, 16};
constexpr Icon kListFolderOpen{kListSheet, 17, 16};
constexpr Icon kDrive{kListSheet, 34, 16};
constexpr Icon kTreeFolderClosed{kTreeSheet, 0, 16};
constexpr Icon kTreeFolderOpen{kTreeSheet, 17, 16};
constexpr Icon kTreeDrive{kTreeSheet, 34, 16};

}  // namespace

std::optional<IconColour> Icon::At(int x, int y) const {
  char key = sheet[static_cast<size_t>(y)][static_cast<size_t>(left + x)];
  for (const PaletteEntry& entry : kPalette)
    if (entry.key == key) return entry.colour;
  return std::nullopt;
}

const Icon& ListFolderIcon(bool open) { return open ? kListFolderOpen : kListFolderClosed; }

const Icon& DriveIcon() { return kDrive; }

const Icon& TreeFolderIcon(bool open) { return open ? kTreeFolderOpen : kTreeFolderClosed; }

const Icon& TreeDriveIcon() { return kTreeDrive; }
