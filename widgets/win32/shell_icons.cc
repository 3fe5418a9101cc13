/*
 * Looks up shell icons through one cached fetch, whose map owns the handles until the destructor.
 * Callers must neither destroy an icon nor use it after this object is gone.
 */
#include "widgets/win32/shell_icons.h"

namespace {

UINT SizeFlag(int size) {
  return size > GetSystemMetrics(SM_CXSMICON) ? SHGFI_LARGEICON : SHGFI_SMALLICON;
}

}  // namespace

ShellIcons::~ShellIcons() {
  for (const auto& [key, icon] : icons_)
    if (icon) DestroyIcon(icon);
}

HICON ShellIcons::Folder(bool open, int size) {
  // A folder's icon by its attribute alone: the listed folders need not be read for it.
  return Fetch("folder", FILE_ATTRIBUTE_DIRECTORY,
               SHGFI_USEFILEATTRIBUTES | (open ? SHGFI_OPENICON : 0), size);
}

HICON ShellIcons::Drive(char letter, int size) {
  return Fetch(std::string(1, letter) + ":\\", 0, 0, size);
}

HICON ShellIcons::Fetch(const std::string& path, DWORD attributes, UINT flags, int size) {
  flags |= SHGFI_ICON | SizeFlag(size);
  // Size enters the key only through its large or small flag: with small icons of 16 pixels, sizes
  // 20 and 32 share one entry.
  std::string key = path + '/' + std::to_string(flags);
  auto found = icons_.find(key);
  if (found != icons_.end()) return found->second;
  SHFILEINFOA info{};
  if (!SHGetFileInfoA(path.c_str(), attributes, &info, sizeof info, flags)) info.hIcon = nullptr;
  // A failed lookup is kept as null, so it is not tried again.
  return icons_[key] = info.hIcon;
}

void ShellIcons::Draw(HDC dc, HICON icon, int x, int y, int size) {
  if (icon) DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}
