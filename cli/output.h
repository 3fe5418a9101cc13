#pragma once

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

/// Where a report or a message is written: bytes in the order they are given, and whether all
/// of them arrived. A failed write fails every later one, as a stream's would. Unlike a
/// std::ostream it sets up no locale, whose making at every start of the scanner cost more than
/// the scan of a small savegame.
class Output {
 public:
  virtual ~Output() = default;

  /// Writes size bytes from data, unless a write has failed before.
  void write(const char* data, size_t size) {
    if (!failed_ && size != 0 && !Put(data, size)) failed_ = true;
  }
  Output& operator<<(std::string_view text) {
    write(text.data(), text.size());
    return *this;
  }
  Output& operator<<(const char* text) { return *this << std::string_view(text); }
  Output& operator<<(char c) {
    write(&c, 1);
    return *this;
  }
  /// A number in decimal. Bytes and truth values, which a stream would write as a character and
  /// as 0 or 1, take no part.
  template <class Integer>
  requires(std::is_integral_v<Integer> && sizeof(Integer) > 1 &&
           !std::is_same_v<Integer, bool>) Output&
  operator<<(Integer value) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    write(digits, static_cast<size_t>(end - digits));
    return *this;
  }
  /// Hands on what waits in a buffer.
  void flush() {
    if (!failed_ && !Flush()) failed_ = true;
  }
  /// False once a write or a flush has failed.
  explicit operator bool() const { return !failed_; }

 protected:
  /// Writes all of size bytes from data; false when they did not all arrive.
  virtual bool Put(const char* data, size_t size) = 0;
  virtual bool Flush() { return true; }

 private:
  bool failed_ = false;
};

/// Output to a C stream, as standard output and standard error are.
class FileOutput final : public Output {
 public:
  /// Writes to file; flushes flushedFirst before each write, as standard error does standard
  /// output, so that a message shows after the lines written before it.
  explicit FileOutput(std::FILE* file, Output* flushedFirst = nullptr)
      : file_(file), flushedFirst_(flushedFirst) {}

 protected:
  bool Put(const char* data, size_t size) override {
    if (flushedFirst_) flushedFirst_->flush();
    return std::fwrite(data, 1, size, file_) == size;
  }
  bool Flush() override { return std::fflush(file_) == 0; }

 private:
  std::FILE* file_;
  Output* flushedFirst_;
};

/// Output kept in memory.
class StringOutput final : public Output {
 public:
  /// All that was written.
  const std::string& str() const { return text_; }
  /// Forgets what was written.
  void clear() { text_.clear(); }

 protected:
  bool Put(const char* data, size_t size) override {
    text_.append(data, size);
    return true;
  }

 private:
  std::string text_;
};
