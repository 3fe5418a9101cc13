/*
 * Feeds bytes from memory through TextFileStream and ReadTextLine and checks both the text that
 * comes out and what is left for a later reader. StreamOver sets how many bytes a read may give
 * and where reading fails, and Rest drains the stream. The tables of cases run once per chunk
 * size, because the result must not depend on where one read ends and the next begins. Two further
 * tests count the reads themselves.
 */
#include "naming/text_file_stream.h"

#include <gtest/gtest.h>

#include "platform/testing/memory_file.h"

namespace {

constexpr size_t kWhole = SIZE_MAX;
// An offset that no contents reach, so reading does not fail.
constexpr size_t kNever = SIZE_MAX;
// One byte at a time, an odd size that splits CRLF pairs, and everything in one read.
constexpr size_t kChunks[] = {1, 7, kWhole};

TextFileStream StreamOver(std::string contents, size_t chunk, size_t failAt = kNever) {
  auto file = std::make_unique<MemoryFile>(std::move(contents));
  file->ReadAtMost(chunk).FailAfter(failAt);
  return TextFileStream(std::move(file));
}

/// Everything the stream still holds.
Text Rest(TextFileStream& stream) {
  Text rest;
  // The view points into the stream's buffer, which the next refill overwrites, so its characters
  // are copied before Available is called again.
  for (std::string_view ready = stream.Available(); !ready.empty(); ready = stream.Available()) {
    rest.append(ready);
    stream.Take(ready.size());
  }
  return rest;
}

Text Repeat(char c, size_t count) { return Text(count, c); }

}  // namespace

TEST(TextFileStream, ReadsAsWindowsTextMode) {
  using namespace std::string_literals;
  struct Case {
    std::string contents;
    // How many bytes of contents are delivered before reading fails.
    size_t failAt;
    Text expected;
  };
  // Read one byte at a time, the run of carriage returns gives nine reads that yield nothing, and
  // none of them may pass for the end. Literals are split after \x1A where the next letter is a
  // hex digit.
  const Case cases[] = {
      {"a\r\nb\r\n", kNever, "a\nb\n"},
      {"a\rb\r\r\nc", kNever, "ab\nc"},  // a lone CR goes too
      {"\r\r\r\r\r\r\r\r\r", kNever, ""},
      {"ab\x1A"
       "cd",
       kNever, "ab"},
      {"\x1A"
       "ab",
       kNever, ""},
      {"a\r\x1A\r\nb", kNever, "a"},
      {"a\0b\x80\xFC\xFF"s, kNever, "a\0b\x80\xFC\xFF"s},  // zero bytes and high bytes stand
      {"abc\r\nde", 3, "abc"},                             // a read error ends the text
      {"abc", 0, ""},
  };
  for (const Case& c : cases)
    for (size_t chunk : kChunks) {
      TextFileStream stream = StreamOver(c.contents, chunk, c.failAt);
      EXPECT_EQ(Rest(stream), c.expected) << testing::PrintToString(c.contents) << " by " << chunk;
      EXPECT_TRUE(stream.AtEnd());
    }
}

TEST(TextFileStream, ReadsNothingMoreOnceEnded) {
  for (const char* contents : {"ab",
                               "ab\x1A"
                               "cd"}) {
    auto owned = std::make_unique<MemoryFile>(contents);
    // Moving the pointer leaves the file where it is, so this reference stays valid as long as the
    // stream that then owns it.
    const MemoryFile& file = *owned;
    TextFileStream stream(std::move(owned));
    Rest(stream);
    int readsAtEnd = file.Reads();
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(file.Reads(), readsAtEnd) << contents;
  }
}

TEST(TextFileStream, ReadsAFullTableInAFewReads) {
  Text table;
  while (table.size() < 2 * kTextLineLimit) table += "Name: 12, \"Nordinsel\", 1\r\n";
  auto owned = std::make_unique<MemoryFile>(table);
  const MemoryFile& file = *owned;
  TextFileStream stream(std::move(owned));
  Text text;
  ReadTextLine(stream, text);
  EXPECT_EQ(text.size(), kTextLineLimit);
  // The first read fills the buffer of 8194 bytes, which even after dropping the carriage returns
  // holds more than 4096 characters.
  EXPECT_LE(file.Reads(), 2);
}

TEST(ReadTextLine, StopsAtDelimiterEndOrLimit) {
  using namespace std::string_literals;
  const Text full = Repeat('x', kTextLineLimit);
  struct Case {
    std::string contents;
    char delimiter;
    Text text;
    Text rest;  // what a later reader still finds
  };
  // When the text is full, only a delimiter that comes next is consumed: "\0y" leaves "y", but
  // "y\0z" stays whole. With '\n' as delimiter, "ab\0c\nd" is read up to the line end and then cut
  // at the zero, so "c" is in neither text nor rest.
  const Case cases[] = {
      {"", '\0', "", ""},
      {"abc", '\0', "abc", ""},
      {"ab\0cd\0"s, '\0', "ab", "cd\0"s},
      {"\0cd"s, '\0', "", "cd"},
      {"ab\r\ncd\0e"s, '\0', "ab\ncd", "e"},
      {"ab\x1A\0cd"s, '\0', "ab", ""},
      {Repeat('x', kTextLineLimit - 1) + "\0y"s, '\0', Repeat('x', kTextLineLimit - 1), "y"},
      {full, '\0', full, ""},
      {full + "\0y"s, '\0', full, "y"},  // a delimiter right at the limit is consumed
      {full + "yz", '\0', full, "yz"},   // past the limit the rest stays unread
      {full + "y\0z"s, '\0', full, "y\0z"s},
      {std::string(kTextLineLimit, '\r') + "ab", '\0', "ab", ""},  // CRs do not count
      {Repeat('x', kTextLineLimit - 1) + "\r\r\ryz", '\0', Repeat('x', kTextLineLimit - 1) + "y",
       "z"},
      {"ab\ncd", '\n', "ab", "cd"},
      {"ab\0c\nd"s, '\n', "ab", "d"},  // the text ends at its first zero character
  };
  for (const Case& c : cases)
    for (size_t chunk : kChunks) {
      TextFileStream stream = StreamOver(c.contents, chunk);
      // Earlier contents must be replaced, even when nothing is read.
      Text text = "previous";
      TextFileStream& returned = c.delimiter == '\0' ? ReadTextLine(stream, text)
                                                     : ReadTextLine(stream, text, c.delimiter);
      EXPECT_EQ(text, c.text) << testing::PrintToString(c.contents.substr(0, 40)) << " by "
                              << chunk;
      EXPECT_EQ(Rest(returned), c.rest) << testing::PrintToString(c.contents.substr(0, 40));
    }
}
