#include "platform/linux/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, RoundTripsEveryByte) {
  std::string all;
  for (int byte = 1; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  EXPECT_EQ(Utf16ToAnsi(AnsiToUtf16(all)), all);
  EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePage, MapsWindowsCharacters) {
  EXPECT_EQ(AnsiToUtf16("\x80\x81\x9F\xFC"), std::u16string(u"\u20AC\u0081\u0178\u00FC"));
  EXPECT_EQ(AnsiToUtf8("f\xFCr"), "f\xC3\xBCr");
}

TEST(CodePage, MissingCharactersBecomeOneQuestionMarkPerCodeUnit) {
  EXPECT_EQ(Utf16ToAnsi(u"a\u0101\U0001F600b"), "a???b");
  EXPECT_EQ(Utf8ToAnsi("x\xFFy"), "x?y");
}
