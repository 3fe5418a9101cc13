/*
 * Checks the case folding on chosen names and then on every pair of single bytes, where
 * comparison, key and upper case must all give one verdict.
 */
#include "core/file_name.h"

#include <gtest/gtest.h>

TEST(SameFileName, IgnoresTheCaseOfWindowsLettersOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const Case cases[] = {
      {"SAVEGAME", "savegame", true},
      {"C:\\Games\\ANNO", "c:\\games\\anno", true},
      {"\xC4\x8A\xDE", "\xE4\x9A\xFE", true},  // Ä Š Þ
      {"\xC0\x8C\x8E\x9F", "\xE0\x9C\x9E\xFF", true},
      {"\xD7", "\xF7", false},  // × and ÷ are no letters
      {"\xDF", "\xFF", false},  // ß has no upper case, ÿ pairs with Ÿ
      {"\xAA", "\xBA", false},
      {"@[\\", "`{|", false},  // ASCII signs 0x20 apart
      {"\xB5", "\xCC", false},
      {"a", "ab", false},
      {"", "", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameFileName(c.a, c.b), c.same) << c.a << " against " << c.b;
    // The swapped call checks that the order of the arguments does not matter.
    EXPECT_EQ(SameFileName(c.b, c.a), c.same) << c.b << " against " << c.a;
  }
}

TEST(SameFileName, KeysAndUpperCaseAgreeWithItForEveryPairOfBytes) {
  // The counters are int because an unsigned char could never reach 256 and the loop would not
  // end.
  for (int x = 0; x < 256; ++x) {
    for (int y = 0; y < 256; ++y) {
      std::string a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
      bool same = SameFileName(a, b);
      ASSERT_EQ(FileNameKey(a) == FileNameKey(b), same) << x << " " << y;
      ASSERT_EQ(FileNameUpper(a[0]) == FileNameUpper(b[0]), same) << x << " " << y;
    }
  }
}

TEST(FileNameKey, IsTheNameInLowerCase) {
  // A hex escape runs on as long as hex digits follow; R and r are none, so \xC4 and \xE4 end
  // where they should.
  EXPECT_EQ(FileNameKey("C:\\\xC4RGER\\Game.DAT"), "c:\\\xE4rger\\game.dat");
  EXPECT_EQ(FileNameUpper('\xFF'), '\x9F');
  EXPECT_EQ(FileNameLower('\x8A'), '\x9A');
}
