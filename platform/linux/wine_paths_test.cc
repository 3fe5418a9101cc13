/*
 * Runs WineFullPath over a table of typed paths, all from one current folder on drive C. An empty
 * result stands for a refused path.
 */
#include "platform/linux/wine_paths.h"

#include <gtest/gtest.h>

// Each full path as GetFullPathNameA gave it under Wine 8 from C:\Spiele\ANNO1602 (the drive
// letter aside, which Wine keeps as typed).
TEST(WineFullPath, DropsTrailingDotsAndSpacesAsWineDoes) {
  struct Case {
    const char* path;
    const char* full;
  };
  const Case cases[] = {
      {"C:\\S\\game00.gam.", "C:\\S\\game00.gam"},
      {"C:\\S\\game00.gam. . ", "C:\\S\\game00.gam"},
      {"C:\\S.\\game00.gam", "C:\\S\\game00.gam"},
      {"C:\\S..\\game00.gam", "C:\\S.\\game00.gam"},
      {"C:\\S \\game00.gam", "C:\\S \\game00.gam"},
      {"C:\\S\\...\\game00.gam", "C:\\S\\..\\game00.gam"},
      {"C:\\S\\game00.gam\\", "C:\\S\\game00.gam\\"},
      {"C:\\S\\game00.gam.\\", "C:\\S\\game00.gam\\"},
      {"C:\\S\\game00.gam\\ ", "C:\\S\\game00.gam\\"},
      {"C:\\S\\x\\..", "C:\\S"},
      {"C:\\S\\x\\..\\..\\..\\y", "C:\\y"},
      {"game00.gam.", "C:\\Spiele\\ANNO1602\\game00.gam"},
      {"c:.", "C:\\Spiele\\ANNO1602"},
      {"d:x.", "D:\\x"},
      {"\\x.\\y", "C:\\x\\y"},
      {"C:/a//b", "C:\\a\\b"},
      {"C:\\ .", "C:\\"},
      {"..\\..\\..", "C:\\"},
      {" ", ""},
      {"", ""},
      {"\\\\server\\share\\x", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WineFullPath(c.path, "C:\\Spiele\\ANNO1602"), c.full) << '"' << c.path << '"';
}
