#pragma once

#include <map>
#include <string>

#include "widgets/win32/windows_headers.h"

/// The shell's icons for folders and drives, fetched once each and destroyed with the object.
class ShellIcons {
 public:
  ShellIcons() = default;
  ~ShellIcons();
  ShellIcons(const ShellIcons&) = delete;
  ShellIcons& operator=(const ShellIcons&) = delete;

  /// A folder's icon, open or closed, in the shell's size nearest above size pixels.
  HICON Folder(bool open, int size);
  /// The icon of the drive of letter, as the shell shows that drive.
  HICON Drive(char letter, int size);
  /// Draws icon size pixels square with its top left at x, y; nothing for a missing icon.
  static void Draw(HDC dc, HICON icon, int x, int y, int size);

 private:
  HICON Fetch(const std::string& path, DWORD attributes, UINT flags, int size);

  std::map<std::string, HICON> icons_;
};
