#include "naming/text_file_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

/// A file that delivers its bytes at most chunk at a time and fails with -1 once failAt bytes
/// have been delivered.
class ChunkedFile : public InputFile {
 public:
  ChunkedFile(std::string contents, size_t chunk, size_t failAt, int& reads)
      : contents_(std::move(contents)), chunk_(chunk), failAt_(failAt), reads_(reads) {}
  uint64_t Size() override { return contents_.size(); }
  int64_t Read(void* buffer, size_t count) override {
    ++reads_;
    if (position_ >= failAt_) return -1;
    size_t n = std::min({count, chunk_, contents_.size() - position_, failAt_ - position_});
    std::memcpy(buffer, contents_.data() + position_, n);
    position_ += n;
    return static_cast<int64_t>(n);
  }

 private:
  std::string contents_;
  size_t chunk_;
  size_t failAt_;
  size_t position_ = 0;
  int& reads_;
};

constexpr size_t kWhole = SIZE_MAX;
constexpr size_t kNever = SIZE_MAX;
// One byte at a time, an odd size that splits CRLF pairs, and everything in one read.
constexpr size_t kChunks[] = {1, 7, kWhole};

TextFileStream StreamOver(std::string contents, size_t chunk, size_t failAt = kNever) {
  static int reads;
  return TextFileStream(std::make_unique<ChunkedFile>(std::move(contents), chunk, failAt, reads));
}

/// Everything the stream still holds.
Text Rest(TextFileStream& stream) {
  Text rest;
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
    size_t failAt;
    Text expected;
  };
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
    int reads = 0;
    TextFileStream stream(std::make_unique<ChunkedFile>(contents, kWhole, kNever, reads));
    Rest(stream);
    int readsAtEnd = reads;
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(reads, readsAtEnd) << contents;
  }
}

TEST(TextFileStream, ReadsAFullTableInAFewReads) {
  Text table;
  while (table.size() < 2 * kTextLineLimit) table += "Name: 12, \"Nordinsel\", 1\r\n";
  int reads = 0;
  TextFileStream stream(std::make_unique<ChunkedFile>(table, kWhole, kNever, reads));
  Text text;
  ReadTextLine(stream, text);
  EXPECT_EQ(text.size(), kTextLineLimit);
  EXPECT_LE(reads, 2);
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
      Text text = "previous";
      TextFileStream& returned = c.delimiter == '\0' ? ReadTextLine(stream, text)
                                                     : ReadTextLine(stream, text, c.delimiter);
      EXPECT_EQ(text, c.text) << testing::PrintToString(c.contents.substr(0, 40)) << " by "
                              << chunk;
      EXPECT_EQ(Rest(returned), c.rest) << testing::PrintToString(c.contents.substr(0, 40));
    }
}
