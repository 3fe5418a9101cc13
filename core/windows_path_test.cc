/*
 * Resolves a table of paths against the fixed current folder "D:\Work".
 */
#include "core/windows_path.h"

#include <gtest/gtest.h>

TEST(FullWindowsPath, ResolvesAgainstTheCurrentFolder) {
  struct Case {
    const char* path;
    const char* expected;
  };
  // "D:" names the current drive and so gives its current folder, while "C:" names another drive
  // and gives its root.
  const Case cases[] = {
      {"C:\\Games\\", "C:\\Games"},
      {"c:\\a\\.\\b\\..\\c", "C:\\a\\c"},
      {"\\anno1602\\savegame", "D:\\anno1602\\savegame"},
      {"savegame", "D:\\Work\\savegame"},
      {"D:", "D:\\Work"},
      {"C:", "C:\\"},
      {"C:/x//y/", "C:\\x\\y"},
      {"C:\\..\\..", "C:\\"},
      {"\\\\server\\share", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FullWindowsPath(c.path, "D:\\Work"), c.expected) << c.path;
}
