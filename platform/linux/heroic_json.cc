// Heroic's JSON: a game configuration maps each game to its settings, its Wine prefix among them.
#include "platform/linux/launcher_files.h"

#include <cstdint>

#include "core/utf8.h"
#include "platform/linux/hex_digit.h"
#include "platform/linux/launcher_syntax.h"

namespace {

// Reads JSON by recursive descent with a single cursor, pos_, that moves only forward. A failed
// Take leaves the cursor in place, so alternatives can be tried in turn; a false from ReadMembers,
// ReadString or SkipValue ends the whole read.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  /// The winePrefix texts of the games of the outermost object; false when the text is no JSON
  /// or its outermost value is no object.
  bool ReadGames(std::vector<std::string>& prefixes) {
    SkipSpaces();
    if (!Take('{')) return false;
    bool read = ReadMembers([&](const std::string&) {
      SkipSpaces();
      // An entry that is no object, such as "version": "v0", gives no prefix but must still be
      // well-formed, so it is read through rather than passed over.
      if (Peek() != '{') return SkipValue(1);
      ++pos_;
      std::optional<std::string> prefix;
      bool game = ReadMembers([&](const std::string& name) {
        SkipSpaces();
        if (name != "winePrefix" || Peek() != '"') return SkipValue(2);
        // A repeated winePrefix starts from an empty text again, as ReadString appends; the last
        // text wins.
        prefix.emplace();
        return ReadString(*prefix);
      });
      if (game && prefix) prefixes.push_back(std::move(*prefix));
      return game;
    });
    SkipSpaces();
    // Only spaces may follow the outermost object: {} x is refused though its object reads well.
    return read && pos_ == text_.size();
  }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Take(char c) {
    // Peek gives '\0' at the end too, so the position tells a real NUL in the text from the end.
    if (Peek() != c || pos_ >= text_.size()) return false;
    ++pos_;
    return true;
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && IsAsciiSpace(text_[pos_])) ++pos_;
  }

  // The members of an object whose "{" was read, each value read by readValue.
  template <typename ReadValue>
  bool ReadMembers(ReadValue readValue) {
    SkipSpaces();
    if (Take('}')) return true;
    for (;;) {
      std::string name;
      SkipSpaces();
      if (!ReadString(name)) return false;
      SkipSpaces();
      if (!Take(':') || !readValue(name)) return false;
      SkipSpaces();
      if (Take('}')) return true;
      if (!Take(',')) return false;
    }
  }

  bool ReadString(std::string& value) {
    if (!Take('"')) return false;
    while (pos_ < text_.size()) {
      char c = text_[pos_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        value += c;
        continue;
      }
      if (pos_ >= text_.size()) return false;
      char e = text_[pos_++];
      static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
      // Both tables run in step: n is found at index 5 of kFrom and gives the line feed at index 5
      // of kTo.
      if (size_t k = kFrom.find(e); k != std::string_view::npos) {
        value += kTo[k];
        continue;
      }
      if (e != 'u') return false;
      std::optional<uint32_t> code = ReadUnit();
      if (!code || (*code >= 0xDC00 && *code < 0xE000)) return false;
      if (*code >= 0xD800 && *code < 0xDC00) {
        std::optional<uint32_t> low;
        if (Take('\\') && Take('u')) low = ReadUnit();
        if (!low || *low < 0xDC00 || *low >= 0xE000) return false;
        *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
      }
      AppendUtf8(value, *code);
    }
    return false;
  }

  std::optional<uint32_t> ReadUnit() {
    std::optional<uint32_t> code = HexValue(text_, pos_, 4);
    if (code) pos_ += 4;
    return code;
  }

  // The depth is checked before anything is read, so deeply nested objects and arrays end the
  // recursion with a false instead of using up the stack.
  bool SkipValue(int depth) {
    if (depth > kMaxLauncherFileDepth) return false;
    SkipSpaces();
    char c = Peek();
    if (c == '"') {
      std::string ignored;
      return ReadString(ignored);
    }
    if (c == '{') {
      ++pos_;
      return ReadMembers([&](const std::string&) { return SkipValue(depth + 1); });
    }
    if (c == '[') {
      ++pos_;
      SkipSpaces();
      if (Take(']')) return true;
      for (;;) {
        if (!SkipValue(depth + 1)) return false;
        SkipSpaces();
        if (Take(']')) return true;
        if (!Take(',')) return false;
      }
    }
    for (std::string_view word : {"true", "false", "null"}) {
      if (text_.substr(pos_).starts_with(word)) {
        pos_ += word.size();
        return true;
      }
    }
    return SkipNumber();
  }

  bool SkipDigits() {
    size_t start = pos_;
    while (Peek() >= '0' && Peek() <= '9') ++pos_;
    return pos_ > start;
  }

  bool SkipNumber() {
    Take('-');
    // A leading zero stands alone: for 01 the 0 is read as the number, and ReadMembers then finds
    // the 1 where a comma or a brace belongs and refuses the text.
    if (!Take('0') && !SkipDigits()) return false;
    if (Take('.') && !SkipDigits()) return false;
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (!Take('+')) Take('-');
      if (!SkipDigits()) return false;
    }
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<std::string>> HeroicWinePrefixes(std::string_view json) {
  std::vector<std::string> prefixes;
  if (!JsonReader(json).ReadGames(prefixes)) return std::nullopt;
  return prefixes;
}
