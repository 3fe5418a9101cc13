#include "naming/text_file_stream.h"

#include <algorithm>

std::string_view TextFileStream::Available() {
  if (begin_ == end_) Refill();
  return std::string_view(buffer_.data() + begin_, end_ - begin_);
}

void TextFileStream::Refill() {
  begin_ = end_ = 0;
  // A read made only of carriage returns yields nothing yet, so read on until one yields.
  while (!ended_ && end_ == 0) {
    int64_t count = file_->Read(buffer_.data(), buffer_.size());
    if (count <= 0) {
      ended_ = true;
      return;
    }
    end_ = DropCarriageReturns(static_cast<size_t>(count));
  }
}

// Compacts the count bytes just read in place; a character 26 ends the text for good.
size_t TextFileStream::DropCarriageReturns(size_t count) {
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    char c = buffer_[i];
    if (c == '\x1A') {
      ended_ = true;
      break;
    }
    if (c != '\r') buffer_[kept++] = c;
  }
  return kept;
}

TextFileStream& ReadTextLine(TextFileStream& stream, Text& text, char delimiter) {
  Text held;
  held.reserve(kTextLineLimit);
  for (std::string_view ready = stream.Available(); !ready.empty(); ready = stream.Available()) {
    size_t delimiterAt = ready.find(delimiter);
    if (held.size() == kTextLineLimit) {
      // Full: a delimiter right here is consumed, anything else stays for the next reader.
      if (delimiterAt == 0) stream.Take(1);
      break;
    }
    size_t count = std::min({delimiterAt, ready.size(), kTextLineLimit - held.size()});
    held.append(ready.substr(0, count));
    stream.Take(count);
    if (count == delimiterAt) {
      stream.Take(1);
      break;
    }
  }
  text = held.substr(0, held.find('\0'));
  return stream;
}

TextFileStream& ReadTextLine(TextFileStream& stream, Text& text) {
  return ReadTextLine(stream, text, '\0');
}
