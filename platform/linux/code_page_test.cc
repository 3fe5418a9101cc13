#include "platform/linux/code_page.h"

#include <gtest/gtest.h>

TEST(CodePage, RoundTripsEveryByte) {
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
  EXPECT_EQ(Utf16ToAnsi(u"a\u0101\U0001F600b"), "a???b");
  EXPECT_EQ(Utf8ToAnsi("x\xFFy"), "x?y");
}
