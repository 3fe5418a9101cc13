/*
 * Runs tables of arguments through the 1-based search and copy, including the misses and
 * out-of-range values that must give 0 or an empty text.
 */
#include "core/text.h"

#include <gtest/gtest.h>

TEST(TextPos, FindsFirstOccurrenceCountingFromOne) {
  struct Case {
    const char* needle;
    const char* haystack;
    int expected;
  };
  // In the first row the needle stands at 2 and again at 12, and the earlier place must win; the
  // last row shows that letter case counts.
  for (const Case& c : std::initializer_list<Case>{{"SPIELNAME", "xSPIELNAME SPIELNAME", 2},
                                                   {"a", "a", 1},
                                                   {"b", "abc", 2},
                                                   {"x", "abc", 0},
                                                   {"", "abc", 0},
                                                   {"a", "", 0},
                                                   {"abcd", "abc", 0},
                                                   {"A", "abc", 0}})
    EXPECT_EQ(TextPos(c.needle, c.haystack), c.expected) << c.needle << " in " << c.haystack;
}

TEST(TextPos, CountsEmbeddedZeroBytes) {
  // The explicit lengths keep what follows the zero byte: from a bare literal the needle would be
  // empty and the result 0.
  EXPECT_EQ(TextPos(std::string_view("\0b", 2), std::string_view("a\0b", 3)), 2);
}

TEST(TextCopy, TakesAtMostWhatExists) {
  struct Case {
    int start;
    int count;
    const char* expected;
  };
  // Start 5 still reaches the last of the five bytes and 6 is past the end; starts of 0 and -1
  // give nothing rather than being moved up to 1.
  for (const Case& c : std::initializer_list<Case>{{1, 3, "abc"},
                                                   {2, 100, "bcde"},
                                                   {5, 1, "e"},
                                                   {6, 1, ""},
                                                   {0, 2, ""},
                                                   {-1, 2, ""},
                                                   {2, -1, ""},
                                                   {2, 0, ""}})
    EXPECT_EQ(TextCopy("abcde", c.start, c.count), c.expected) << c.start << "," << c.count;
}
