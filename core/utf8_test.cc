#include "core/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Utf8, EncodesEachLengthAtItsBounds) {
  const struct {
    char32_t code;
    std::string utf8;
  } cases[] = {
      {0x00, std::string(1, '\0')},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.code);
    EXPECT_EQ(out, "x" + c.utf8) << std::hex << uint32_t{c.code};
    // What the encoder writes, the validator keeps.
    EXPECT_EQ(ValidUtf8(out), out) << std::hex << uint32_t{c.code};
  }
}

// Each maximal start of a sequence that fails is one U+FFFD, and no valid character beside it
// is lost.
TEST(Utf8, ValidUtf8ReplacesWhatFails) {
  const std::string r = "\xEF\xBF\xBD";
  const struct {
    std::string bytes;
    std::string valid;
  } cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\xC3\xA4", "\xC3\xA4"},
      {"\xF0\x9F\x8F\x9D", "\xF0\x9F\x8F\x9D"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"\xFF", r},
      {"a\xC3", "a" + r},
      {"\xC3!", r + "!"},
      {"\xE2\x82", r},
      {"\xE2\x82x", r + "x"},
      {"\xC0\xAF", r + r},                  // overlong two bytes
      {"\xE0\x80\x80", r + r + r},          // overlong three bytes
      {"\xED\xA0\x80", r + r + r},          // surrogate
      {"\xF0\x80\x80\x80", r + r + r + r},  // overlong four bytes
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {"\xF5\x80", r + r},
      {"\x80\xC3\xA4", r + "\xC3\xA4"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValidUtf8(c.bytes), c.valid) << testing::PrintToString(c.bytes);
}

TEST(Utf8, ShownOnOneLineEscapesControlsAndRepairs) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"C:\\caf\xC3\xA9", "C:\\caf\xC3\xA9"},
      {"C:\\zwei\nZeilen\x01\xFF.dat", "C:\\zwei\\nZeilen\\x01\xEF\xBF\xBD.dat"},
      {"a\tb\rc", "a\\tb\\rc"},
      {std::string("\0\x1F\x7F", 3), "\\x00\\x1f\\x7f"},
      {"\xC2\x80\xC2\x9B[2J\xC2\xA0", "\\x80\\x9b[2J\xC2\xA0"},  // C1 controls, not NBSP
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShownOnOneLine(c.bytes), c.shown) << testing::PrintToString(c.bytes);
  // A field differs only in writing the backslash escaped, so that every escape reads back.
  EXPECT_EQ(ShownAsField("C:\\a\x1b\\x1b\xFF"), "C:\\\\a\\x1b\\\\x1b\xEF\xBF\xBD");
}
