/*
 * Checks the decoder in two ways: a table of texts goes through both the UTF-16 and the UTF-8
 * conversion, and a sweep over all 256 byte values checks the single-byte function behind them.
 */
#include "core/windows_1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, DecodesAsWindowsDoes) {
  struct Case {
    std::string ansi;
    std::u16string utf16;
    std::string utf8;
  };
  // The last case gives its length, since a string built from a bare literal would end at the zero
  // byte.
  const Case cases[] = {
      {"plain", u"plain", "plain"},
      {"f\xFCr", u"f\u00FCr", "f\xC3\xBCr"},
      {"\x80", u"\u20AC", "\xE2\x82\xAC"},
      {"\x9F", u"\u0178", "\xC5\xB8"},
      {"\x83\x8A\x96\x99", u"\u0192\u0160\u2013\u2122", "\xC6\x92\xC5\xA0\xE2\x80\x93\xE2\x84\xA2"},
      // The code page's five holes are the C1 controls of the same value.
      {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D",
       "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnsiToUtf16(c.ansi), c.utf16) << testing::PrintToString(c.ansi);
    EXPECT_EQ(AnsiToUtf8(c.ansi), c.utf8) << testing::PrintToString(c.ansi);
  }
}

TEST(Windows1252, IsLatin1OutsideTheHighControls) {
  for (int byte = 0; byte < 256; ++byte) {
    char16_t unit = Windows1252ToUnicode(static_cast<unsigned char>(byte));
    // Inside the range a lower bound must do for holes and printable characters alike: 0x81 stays
    // 0x81, while 0x80 becomes 0x20AC.
    if (byte < 0x80 || byte > 0x9F)
      EXPECT_EQ(unit, byte) << byte;
    else
      EXPECT_GE(unit, 0x80) << byte;
  }
}
