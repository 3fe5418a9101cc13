/*
 * Checks the conversions from UTF-16 and UTF-8 to Windows-1252, first with a few chosen characters
 * and then over the whole Basic Multilingual Plane. The expected bytes of the full run come from a
 * list in testdata and from core's decoding table, not from the table the converter uses.
 */
#include "platform/linux/code_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

TEST(CodePage, RoundTripsEveryByte) {
  // The round trip holds only if every byte decodes to a code unit of its own and no best-fit pair
  // overrides it.
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePage, EncodesWindowsCharacters) {
  EXPECT_EQ(Utf16ToAnsi(u"\u20AC\u0081\u0178\u00FC"), "\x80\x81\x9F\xFC");
  EXPECT_EQ(Utf8ToAnsi("f\xC3\xBCr"), "f\xFCr");
}

TEST(CodePage, MissingCharactersBecomeOneQuestionMarkPerCodeUnit) {
  // U+0416 gives one '?' and U+1F600, a surrogate pair, gives two.
  EXPECT_EQ(Utf16ToAnsi(u"a\u0416\U0001F600b"), "a???b");
  EXPECT_EQ(Utf8ToAnsi("x\xFFy"), "x?y");
  // The last two bytes are U+0101, whose best fit is 'a'.
  EXPECT_EQ(Utf8ToAnsi("\xD0\x96\xF0\x9F\x98\x80\xC4\x81"), "???a");
}

// The UTF-8 form of one code unit of the Basic Multilingual Plane.
static std::string Utf8(char16_t unit) {
  if (unit < 0x80) return std::string(1, static_cast<char>(unit));
  // U+0416 becomes 0xD0 0x96: the upper bits 0x10 and the lower six 0x16.
  if (unit < 0x800)
    return {static_cast<char>(0xC0 | (unit >> 6)), static_cast<char>(0x80 | (unit & 0x3F))};
  return {static_cast<char>(0xE0 | (unit >> 12)), static_cast<char>(0x80 | ((unit >> 6) & 0x3F)),
          static_cast<char>(0x80 | (unit & 0x3F))};
}

// Wine's list names the best-fit byte of each character that has one; every other character of
// the plane is either one of the code page's own or '?'.
TEST(CodePage, GivesWinesBestFitForEveryCharacter) {
  std::ifstream file("testdata/ansi-names-1252.txt");
  ASSERT_TRUE(file);
  std::map<char16_t, unsigned char> bestFit;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // The first two characters of a line are skipped; two hexadecimal numbers follow, the
    // character and its byte.
    std::istringstream fields(line.substr(2));
    unsigned point = 0, byte = 0;
    ASSERT_TRUE(fields >> std::hex >> point >> byte) << line;
    bestFit[static_cast<char16_t>(point)] = static_cast<unsigned char>(byte);
  }
  ASSERT_EQ(bestFit.size(), 441u);
  std::map<char16_t, unsigned char> own;
  for (int byte = 0; byte < 256; ++byte)
    own[Windows1252ToUnicode(static_cast<unsigned char>(byte))] = static_cast<unsigned char>(byte);

  std::u16string units;
  std::string expected;
  for (unsigned point = 1; point <= 0xFFFF; ++point) {
    char16_t unit = static_cast<char16_t>(point);
    unsigned char byte = '?';
    if (auto fit = bestFit.find(unit); fit != bestFit.end()) {
      // A character of the code page's own must not be in the list as well, or two bytes would
      // claim it.
      ASSERT_FALSE(own.contains(unit)) << std::hex << point;
      byte = fit->second;
    } else if (auto mine = own.find(unit); mine != own.end()) {
      byte = mine->second;
    }
    units += unit;
    expected += static_cast<char>(byte);
    // A lone surrogate has no valid UTF-8 form, so it is checked only as UTF-16 below.
    if (point < 0xD800 || point > 0xDFFF) {
      ASSERT_EQ(Utf8ToAnsi(Utf8(unit)), std::string(1, static_cast<char>(byte)))
          << std::hex << point;
    }
  }
  // U+DBFF and U+DC00 stand side by side here and form a pair, yet still give one '?' each.
  EXPECT_EQ(Utf16ToAnsi(units), expected);
}
