/*
 * Reads three text formats for the Wine prefixes or library folders that launchers note in them:
 * Steam's KeyValues, the YAML of a Lutris game and Heroic's JSON. VdfReader builds a tree of nodes
 * that SteamLibraryFolders then searches, LutrisGamePrefix picks one key out of a list of lines
 * and unfolds its value, and JsonReader collects prefixes while it reads. Both readers move a
 * cursor over a view of the caller's text, which must therefore outlive them. Broken KeyValues or
 * JSON gives nullopt in place of a partial result, while YAML outside the wanted value is not
 * checked as a whole.
 */
#include "platform/linux/launcher_files.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "core/utf8.h"

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Only ASCII letters are folded, so other bytes must match exactly. The sizes are compared first
// because std::equal reads as many characters of b as a has.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The value of count hex digits at text[pos]; nullopt when one is no hex digit.
std::optional<uint32_t> HexValue(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}

// Real files nest a few levels; deeper ones are not what a launcher wrote, and recursion on them
// must not run out of stack.
constexpr int kMaxDepth = 64;

// ---- Steam's KeyValues text ----

// A KeyValues node: a key with either a text or a block of nodes.
struct KeyValue {
  std::string key;
  std::string text;
  std::vector<KeyValue> block;
  // Tells an empty block from an empty text, as both leave text and block empty.
  bool isBlock = false;
};

class VdfReader {
 public:
  explicit VdfReader(std::string_view text) : text_(text) {}

  /// The nodes of the whole text; false when it is no KeyValues text.
  bool ReadAll(std::vector<KeyValue>& nodes) { return ReadBlock(nodes, 0, true); }

 private:
  enum class Token { kEnd, kOpen, kClose, kText, kBad };

  void SkipSpaceAndComments() {
    for (;;) {
      while (pos_ < text_.size() && IsAsciiSpace(text_[pos_])) ++pos_;
      // Comments are looked for only between tokens, so a // inside a quoted text or a word stays
      // part of it.
      if (text_.substr(pos_, 2) != "//") return;
      size_t end = text_.find('\n', pos_);
      pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    }
  }

  Token Next(std::string& text, bool& quoted) {
    SkipSpaceAndComments();
    if (pos_ >= text_.size()) return Token::kEnd;
    char c = text_[pos_];
    if (c == '{' || c == '}') {
      ++pos_;
      return c == '{' ? Token::kOpen : Token::kClose;
    }
    // Cleared only for a text token: a brace or the end leaves the caller's string as it was, so
    // the text of a block node stays empty.
    text.clear();
    quoted = c == '"';
    if (!quoted) {
      while (pos_ < text_.size() && !IsAsciiSpace(text_[pos_]) && text_[pos_] != '"' &&
             text_[pos_] != '{' && text_[pos_] != '}')
        text += text_[pos_++];
      return Token::kText;
    }
    for (++pos_; pos_ < text_.size(); ++pos_) {
      char d = text_[pos_];
      if (d == '"') {
        ++pos_;
        return Token::kText;
      }
      if (d == '\\' && pos_ + 1 < text_.size()) {
        char e = text_[++pos_];
        text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        text += d;
      }
    }
    return Token::kBad;  // a quote left open
  }

  // A condition such as [$LINUX] may follow a value; it is read and left aside.
  void SkipCondition() {
    size_t saved = pos_;
    std::string text;
    bool quoted = false;
    // Whatever else follows is the next key or a brace, so the cursor goes back and ReadBlock
    // reads it again. A quoted "[x]" is a key, not a condition.
    if (Next(text, quoted) != Token::kText || quoted || !text.starts_with('[')) pos_ = saved;
  }

  bool ReadBlock(std::vector<KeyValue>& nodes, int depth, bool outermost) {
    if (depth > kMaxDepth) return false;
    for (;;) {
      KeyValue node;
      bool quoted = false;
      Token token = Next(node.key, quoted);
      // The end of the text closes only the outermost level and a brace only a nested one, so a
      // block left open and a brace too many are both refused.
      if (token == Token::kEnd) return outermost;
      if (token == Token::kClose) return !outermost;
      if (token != Token::kText) return false;
      token = Next(node.text, quoted);
      if (token == Token::kOpen) {
        node.isBlock = true;
        if (!ReadBlock(node.block, depth + 1, false)) return false;
      } else if (token != Token::kText) {
        return false;
      }
      SkipCondition();
      nodes.push_back(std::move(node));
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

bool AllDigits(std::string_view text) {
  return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// ---- Lutris's YAML ----

struct YamlLine {
  size_t indent;
  std::string_view content;  // without the indent
};

// The views point into text, which must stay alive as long as the lines. A line break at the very
// end starts no further line, and only spaces count as indent, not tabs.
std::vector<YamlLine> YamlLines(std::string_view text) {
  std::vector<YamlLine> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) indent = line.size();
    lines.push_back({indent, line.substr(indent)});
  }
  return lines;
}

// Blank lines and comments belong to no mapping.
bool IsBlankOrComment(const YamlLine& line) {
  size_t first = line.content.find_first_not_of(" \t");
  return first == std::string_view::npos || line.content[first] == '#';
}

// The value after "key:" when line is that key of a block mapping, else nullopt.
std::optional<std::string_view> ValueOfKey(std::string_view line, std::string_view key) {
  // The colon must follow at once, so prefix_arch is not taken for prefix, and a blank or the end
  // must follow the colon: prefix:/p is no such key.
  if (!line.starts_with(key) || line.substr(key.size(), 1) != ":") return std::nullopt;
  std::string_view rest = line.substr(key.size() + 1);
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') return std::nullopt;
  size_t first = rest.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : rest.substr(first);
}

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

size_t TrailingBackslashes(std::string_view text) {
  size_t last = text.find_last_not_of('\\');
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

// A scalar's lines joined as YAML folds them: one line break becomes a space, each further one
// in a row stays a line break; the spaces around a break go. In a double-quoted scalar a
// backslash that ends a line joins the next without anything between; whether the last
// backslash escapes the break depends on the whole run of them, which joined lines continue, so
// the run is counted as it grows rather than again for each line.
std::string Fold(const std::vector<std::string_view>& parts, bool doubleQuoted) {
  std::string folded(parts.empty() ? std::string_view() : parts[0]);
  size_t trailing = TrailingBackslashes(folded);
  size_t breaks = 0;
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view part = TrimSpaces(parts[i]);
    // Each blank line is one more break: with one between two lines of text the result has one
    // line break, with none a space.
    if (part.empty()) {
      ++breaks;
      continue;
    }
    size_t run = TrailingBackslashes(part);
    if (doubleQuoted && breaks == 0 && trailing % 2 == 1) {
      // An odd run means its last backslash escapes the line break; an even one is all escaped
      // pairs. The escaping one goes, and the run grows on only if the new part is all
      // backslashes: 3, less 1, plus 3 makes 5.
      folded.pop_back();
      trailing = run == part.size() ? trailing - 1 + run : run;
    } else {
      while (!folded.empty() && (folded.back() == ' ' || folded.back() == '\t')) folded.pop_back();
      folded += breaks == 0 ? std::string(" ") : std::string(breaks, '\n');
      trailing = run;
    }
    folded += part;
    breaks = 0;
  }
  return folded;
}

// text[0] is the opening quote. A doubled quote stands for one, so it''s gives it's; a single one
// ends the value, and what follows it is not looked at.
std::optional<std::string> SingleQuoted(std::string_view text) {
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\'') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      value += '\'';
      ++i;
    } else {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DoubleQuoted(std::string_view text) {
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return value;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    static constexpr std::string_view kFrom = "0abtnvfre \"/\\";
    // The length is given because the table starts with a NUL, at which a view made from the bare
    // literal would end, empty.
    static constexpr std::string_view kTo = std::string_view("\0\a\b\t\n\v\f\r\x1B \"/\\", 13);
    char e = text[i];
    if (size_t k = kFrom.find(e); k != std::string_view::npos) {
      value += kTo[k];
      continue;
    }
    size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : e == 'U' ? 8 : 0;
    if (digits == 0) {
      if (e == 'N')
        AppendUtf8(value, 0x85);
      else if (e == '_')
        AppendUtf8(value, 0xA0);
      else if (e == 'L')
        AppendUtf8(value, 0x2028);
      else if (e == 'P')
        AppendUtf8(value, 0x2029);
      else
        return std::nullopt;
      continue;
    }
    std::optional<uint32_t> code = HexValue(text, i + 1, digits);
    // Surrogates are no characters of their own and are refused, even as a pair; the upper bound
    // matters for the 8 digits of \U, which can go beyond Unicode.
    if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code < 0xE000)) return std::nullopt;
    AppendUtf8(value, *code);
    // i stands on the letter; this moves it to the last digit, and the loop steps past that.
    i += digits;
  }
  return std::nullopt;
}

// A plain scalar ends before a comment.
std::string_view WithoutComment(std::string_view text) {
  // A # needs a blank before it: /p/x # mine is cut before the #, while /p#x stays whole.
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] == '#' && (text[i - 1] == ' ' || text[i - 1] == '\t')) return text.substr(0, i);
  return text;
}

// ---- Heroic's JSON ----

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
      // A value at this level counts as depth 1 and one within a game as depth 2, so SkipValue
      // measures depth from the outermost object.
      if (Peek() != '{') return SkipValue(1);
      ++pos_;
      std::optional<std::string> prefix;
      bool game = ReadMembers([&](const std::string& name) {
        SkipSpaces();
        if (name != "winePrefix" || Peek() != '"') return SkipValue(2);
        prefix.emplace();
        return ReadString(*prefix);
      });
      // Pushed only once the game's closing brace was read, so a broken game adds nothing.
      if (game && prefix) prefixes.push_back(std::move(*prefix));
      return game;
    });
    SkipSpaces();
    return read && pos_ == text_.size();
  }

 private:
  char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
  bool Take(char c) {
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
      // Control characters must be escaped in JSON. The cast matters where char is signed: the
      // bytes of UTF-8 text from 0x80 up would be negative there and be refused as well.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        value += c;
        continue;
      }
      if (pos_ >= text_.size()) return false;
      char e = text_[pos_++];
      static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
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

  bool SkipValue(int depth) {
    if (depth > kMaxDepth) return false;
    SkipSpaces();
    char c = Peek();
    if (c == '"') {
      // The text is still decoded, so a bad escape in a value nobody wants refuses the whole JSON
      // too.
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

  // -1.5e3 is read as the sign, the digits 1, the fraction 5 and the exponent 3. A point or an e
  // without a digit behind it fails.
  bool SkipNumber() {
    Take('-');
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

std::optional<std::vector<std::string>> SteamLibraryFolders(std::string_view vdf) {
  std::vector<KeyValue> nodes;
  if (!VdfReader(vdf).ReadAll(nodes)) return std::nullopt;
  auto libraries = std::ranges::find_if(nodes, [](const KeyValue& node) {
    return node.isBlock && EqualsIgnoringCase(node.key, "libraryfolders");
  });
  if (libraries == nodes.end()) return std::nullopt;
  // Today each library is a block with its "path"; older files gave the path itself under a
  // number.
  std::vector<std::string> folders;
  for (const KeyValue& library : libraries->block) {
    if (!library.isBlock) {
      // Keys such as TimeNextStatsReport sit beside the numbered paths and are told from them by
      // their letters.
      if (AllDigits(library.key)) folders.push_back(library.text);
      continue;
    }
    auto path = std::ranges::find_if(library.block, [](const KeyValue& node) {
      return !node.isBlock && EqualsIgnoringCase(node.key, "path");
    });
    if (path != library.block.end()) folders.push_back(path->text);
  }
  return folders;
}

std::optional<std::string> LutrisGamePrefix(std::string_view yaml) {
  std::vector<YamlLine> lines = YamlLines(yaml);
  auto game = std::ranges::find_if(lines, [](const YamlLine& line) {
    std::optional<std::string_view> value = ValueOfKey(line.content, "game");
    // The section key stands at the left margin with nothing but a comment behind it; game: x
    // opens no section.
    return line.indent == 0 && value && (value->empty() || value->starts_with('#'));
  });
  if (game == lines.end()) return std::nullopt;
  std::optional<size_t> blockIndent;
  for (auto line = game + 1; line != lines.end(); ++line) {
    if (IsBlankOrComment(*line)) continue;
    // A line at the margin, or one less indented than the section's first line, ends the section,
    // so a prefix in a later section is not taken.
    if (line->indent == 0 || (blockIndent && line->indent < *blockIndent)) return std::nullopt;
    if (!blockIndent) blockIndent = line->indent;
    std::optional<std::string_view> value;
    // Deeper lines belong to another key's value, so a prefix below args is not read.
    if (line->indent != *blockIndent || !(value = ValueOfKey(line->content, "prefix"))) continue;
    // The value may go on over the lines indented deeper than its key.
    std::vector<std::string_view> parts{*value};
    for (auto next = line + 1; next != lines.end(); ++next) {
      bool blank = TrimSpaces(next->content).empty();
      // Blank lines are kept whatever their indent, since Fold turns them into line breaks.
      if (!blank && next->indent <= *blockIndent) break;
      parts.push_back(next->content);
    }
    while (parts.size() > 1 && TrimSpaces(parts.back()).empty()) parts.pop_back();
    char first = value->empty() ? '\0' : value->front();
    if (first == '\'') return SingleQuoted(Fold(parts, false));
    if (first == '"') return DoubleQuoted(Fold(parts, true));
    // These characters start block scalars, aliases, tags, flow collections and the like, which
    // are not read here.
    if (std::string_view("|>&*!%@`[{").find(first) != std::string_view::npos && first != '\0')
      return std::nullopt;
    for (std::string_view& part : parts) part = WithoutComment(part);
    // With the value on the next line parts[0] is empty and Fold puts a space before /p/next,
    // which the trim takes off.
    std::string plain(TrimSpaces(Fold(parts, false)));
    // Null values count as no prefix. Quoted values have returned above, so '' gives an empty text
    // and 'null' the word.
    if (plain.empty() || plain == "~" || plain == "null" || plain == "Null" || plain == "NULL")
      return std::nullopt;
    return plain;
  }
  return std::nullopt;
}

std::optional<std::vector<std::string>> HeroicWinePrefixes(std::string_view json) {
  std::vector<std::string> prefixes;
  if (!JsonReader(json).ReadGames(prefixes)) return std::nullopt;
  return prefixes;
}
