/*
 * Pins the exact bytes that AppendChunk and Island produce. The literals end in s so that their
 * embedded zeros count; a plain C string would stop at the first one.
 */
#include "savegen/chunks.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

TEST(AppendChunk, WritesNameFieldLengthAndContent) {
  std::string file;
  AppendChunk(file, "KONTOR", "abc", "XYZ");
  EXPECT_EQ(file, "KONTOR\0XYZ\0\0\0\0\0\0"s + "\x03\0\0\0"s + "abc");
}

TEST(AppendChunk, FillsSixteenLetterNameWithoutZero) {
  std::string file;
  AppendChunk(file, "ABCDEFGHIJKLMNOP", "", "junk");
  EXPECT_EQ(file, "ABCDEFGHIJKLMNOP\0\0\0\0"s);
}

TEST(Island, PutsRecordsWhereTheWalkLooks) {
  std::string island = Island({2401, 0x1234}, {2403});
  // 136 is a 20-byte header with 116 content bytes; then come a header with two 8-byte records and
  // a header with one.
  ASSERT_EQ(island.size(), 136 + 20 + 16 + 20 + 8u);
  EXPECT_EQ(island.substr(0, 7), "INSEL5\0"s);
  EXPECT_EQ(island.substr(16, 4), "\x74\0\0\0"s);  // 116
  EXPECT_EQ(island.substr(136, 5), "HAUS\0"s);
  EXPECT_EQ(island.substr(152, 4), "\x10\0\0\0"s);
  // 2401 is 0x0961, low byte first.
  EXPECT_EQ(island.substr(156, 8), "\x61\x09\0\0\0\0\0\0"s);
  EXPECT_EQ(island.substr(164, 2), "\x34\x12"s);
  EXPECT_EQ(island.substr(172, 10), "INSELHAUS\0"s);
  EXPECT_EQ(island.substr(192, 2), "\x63\x09"s);
}
