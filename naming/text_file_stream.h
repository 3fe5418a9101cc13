#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "core/text.h"
#include "platform/platform.h"

/// The most characters ReadTextLine holds and returns.
inline constexpr size_t kTextLineLimit = 4096;

/// A file read as the Windows C runtime reads one in text mode: carriage returns are dropped,
/// character 26 ends the text, and a read error ends it like the end of the file.
class TextFileStream {
 public:
  /// Reads file, which the stream owns and closes when destroyed.
  explicit TextFileStream(std::unique_ptr<InputFile> file) : file_(std::move(file)) {}

  /// The characters ready to be taken, reading on when none are; empty at the end of the text.
  std::string_view Available();
  /// Takes count characters of those Available gave.
  void Take(size_t count) { begin_ += count; }
  /// Whether the text has ended: every character taken and nothing more to read.
  bool AtEnd() { return Available().empty(); }

 private:
  void Refill();
  size_t DropCarriageReturns(size_t count);

  std::unique_ptr<InputFile> file_;
  // Big enough that a whole 4096-character table with CRLF line ends comes in one read.
  std::array<char, 2 * kTextLineLimit + 2> buffer_;
  size_t begin_ = 0;
  size_t end_ = 0;
  bool ended_ = false;
};

/// Reads into text up to delimiter (consumed, not kept) or the end, at most kTextLineLimit
/// characters; at the limit the rest stays unread. The text ends at its first zero character.
TextFileStream& ReadTextLine(TextFileStream& stream, Text& text, char delimiter);
/// ReadTextLine up to the zero character.
TextFileStream& ReadTextLine(TextFileStream& stream, Text& text);
