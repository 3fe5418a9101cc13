#include "platform/linux/registry_file.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "platform/linux/code_page.h"
#include "platform/linux/hex_digit.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kHeader = "WINE REGISTRY Version 2";
constexpr char16_t kReplacement = 0xFFFD;
constexpr uint32_t kString = 1, kExpandString = 2, kBinary = 3, kDword = 4, kMultiString = 7;

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsOctal(char c) { return c >= '0' && c <= '7'; }

bool IsHex(char c) { return HexDigit(c) >= 0; }

// Wine reads the file with fgets and C string functions: a line ends at a newline, a carriage
// return just before that newline goes with it, and a zero byte ends what is seen of the line.
class LineReader {
 public:
  explicit LineReader(std::string_view contents, size_t from = 0)
      : contents_(contents), pos_(from) {}

  /// The next line without its end; false at the end of the file.
  bool Next(std::string_view& line) {
    if (pos_ >= contents_.size()) return false;
    std::string_view rest = contents_.substr(pos_);
    size_t end = rest.find('\n');
    bool ended = end != std::string_view::npos;
    line = rest.substr(0, end);
    pos_ += ended ? end + 1 : rest.size();
    size_t zero = line.find('\0');
    if (zero != std::string_view::npos)
      line = line.substr(0, zero);
    else if (ended && !line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return true;
  }

  /// Where the next line begins in the contents.
  size_t Offset() const { return pos_; }

 private:
  std::string_view contents_;
  size_t pos_;
};

// A position in one line; reading past the line's end gives a zero, as in a C string.
struct Cursor {
  std::string_view line;
  size_t pos = 0;

  char Peek(size_t ahead = 0) const { return pos + ahead < line.size() ? line[pos + ahead] : '\0'; }
  bool AtEnd() const { return pos >= line.size(); }
  void SkipSpaces() {
    while (IsSpace(Peek())) ++pos;
  }
  bool Take(std::string_view prefix) {
    if (line.substr(pos).substr(0, prefix.size()) != prefix) return false;
    pos += prefix.size();
    return true;
  }
};

char16_t ControlEscape(char c) {
  switch (c) {
    case 'a':
      return u'\a';
    case 'b':
      return u'\b';
    case 'e':
      return 0x1B;
    case 'f':
      return u'\f';
    case 'n':
      return u'\n';
    case 'r':
      return u'\r';
    case 't':
      return u'\t';
    case 'v':
      return u'\v';
    default:
      return 0;
  }
}

// "\x" takes up to four hex digits as one code unit; without any it stands for 'x' itself.
char16_t HexEscape(Cursor& in) {
  if (!IsHex(in.Peek())) return u'x';
  char16_t unit = 0;
  for (int digits = 0; digits < 4 && IsHex(in.Peek()); ++digits, ++in.pos)
    unit = static_cast<char16_t>(unit * 16 + HexDigit(in.Peek()));
  return unit;
}

char16_t OctalEscape(Cursor& in) {
  char16_t unit = 0;
  for (int digits = 0; digits < 3 && IsOctal(in.Peek()); ++digits, ++in.pos)
    unit = static_cast<char16_t>(unit * 8 + (in.Peek() - '0'));
  return unit;
}

// Decodes the escape after a backslash; false when the character stands for itself.
bool ParseEscape(Cursor& in, std::u16string& out) {
  char c = in.Peek();
  if (char16_t control = ControlEscape(c)) {
    ++in.pos;
    out.push_back(control);
  } else if (c == 'x') {
    ++in.pos;
    out.push_back(HexEscape(in));
  } else if (IsOctal(c)) {
    out.push_back(OctalEscape(in));
  } else {
    return false;
  }
  return true;
}

// Wine's UTF-8 reading: a malformed or cut sequence gives U+FFFD and reading goes on after the
// bytes that were valid so far; overlong forms and points above U+10FFFF are malformed.
char32_t DecodeUtf8(Cursor& in) {
  unsigned char lead = static_cast<unsigned char>(in.Peek());
  ++in.pos;
  int following = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
  if (following == 0 || in.pos + following > in.line.size()) return kReplacement;
  char32_t point = lead & (0x7F >> (following + 1));
  for (int left = following - 1; left >= 0; --left) {
    unsigned char bits = static_cast<unsigned char>(in.Peek()) ^ 0x80;
    if (bits >= 0x40) return kReplacement;
    point = point << 6 | bits;
    ++in.pos;
    bool tooSmall = point < (left == 2 ? 0x10u : left == 1 ? 0x20u : 0x80u);
    if (tooSmall || (left == 2 && point >= 0x110)) return kReplacement;
  }
  return point;
}

void AppendCharacter(Cursor& in, std::u16string& out) {
  if (!(in.Peek() & 0x80)) {
    out.push_back(static_cast<unsigned char>(in.Peek()));
    ++in.pos;
    return;
  }
  char32_t point = DecodeUtf8(in);
  if (point <= 0xFFFF) {
    out.push_back(static_cast<char16_t>(point));
  } else {
    point -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 | (point >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 | (point & 0x3FF)));
  }
}

// Decodes escaped text up to endChar and steps over it; false when the line ends first.
bool ParseQuoted(Cursor& in, char endChar, std::u16string& out) {
  while (!in.AtEnd() && in.Peek() != endChar) {
    if (in.Peek() == '\\') {
      ++in.pos;
      if (in.AtEnd()) break;
      if (ParseEscape(in, out)) continue;
    }
    AppendCharacter(in, out);
  }
  if (in.AtEnd()) return false;
  ++in.pos;
  return true;
}

// Steps over quoted text up to endChar as ParseQuoted does, without decoding it: an escape
// or a UTF-8 sequence never swallows the end character unless a backslash stands before it.
bool SkipQuoted(Cursor& in, char endChar) {
  while (!in.AtEnd() && in.Peek() != endChar)
    in.pos = std::min(in.pos + (in.Peek() == '\\' ? 2 : 1), in.line.size());
  if (in.AtEnd()) return false;
  ++in.pos;
  return true;
}

// Hex bytes as Wine reads them: each number is taken by strtoul (a "0x" prefix and leading
// zeros pass) and must not exceed 0xff; commas between them are optional.
bool ParseHexBytes(Cursor& in, std::string& out) {
  while (IsHex(in.Peek())) {
    if (in.Peek() == '0' && (in.Peek(1) == 'x' || in.Peek(1) == 'X') && IsHex(in.Peek(2)))
      in.pos += 2;
    unsigned value = 0;
    for (; IsHex(in.Peek()); ++in.pos)
      if (value <= 0xFF) value = value * 16 + HexDigit(in.Peek());
    if (value > 0xFF) return false;
    out.push_back(static_cast<char>(value));
    in.SkipSpaces();
    if (in.Peek() == ',') ++in.pos;
    in.SkipSpaces();
  }
  return true;
}

// Hex data continues on the next line after a backslash, whatever follows that backslash.
bool ParseBinary(Cursor in, LineReader& lines, std::string& out) {
  for (;;) {
    if (!ParseHexBytes(in, out)) return false;
    in.SkipSpaces();
    if (in.AtEnd()) return true;
    std::string_view next;
    if (in.Peek() != '\\' || !lines.Next(next)) return false;
    in = Cursor{next};
    in.SkipSpaces();
  }
}

// Wine reads a DWORD with strtoul and takes whatever comes out; we take only what Wine itself
// writes, one to eight hex digits, so that a damaged line is reported instead of read as 0.
bool ParseDword(Cursor in, std::string& out) {
  uint32_t value = 0;
  int digits = 0;
  for (; IsHex(in.Peek()); ++in.pos, ++digits) value = value << 4 | HexDigit(in.Peek());
  in.SkipSpaces();
  if (digits == 0 || digits > 8 || !in.AtEnd()) return false;
  for (int byte = 0; byte < 4; ++byte) out.push_back(static_cast<char>(value >> (8 * byte)));
  return true;
}

bool ParseString(Cursor in, std::string& out) {
  std::u16string units;
  if (!ParseQuoted(in, '"', units)) return false;
  units.push_back(u'\0');
  for (char16_t unit : units) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
  }
  return true;
}

// The N of "hex(N):" as strtoul reads it in base 16 (blanks, a sign and a "0x" prefix pass, an
// overflow gives all ones), cut to 32 bits; false unless "):" follows. Without digits strtoul
// stops where it began, so "hex():" is type 0.
bool ParseHexType(Cursor& in, uint32_t& type) {
  size_t start = in.pos;
  in.SkipSpaces();
  bool negative = in.Peek() == '-';
  if (in.Peek() == '+' || in.Peek() == '-') ++in.pos;
  if (in.Peek() == '0' && (in.Peek(1) == 'x' || in.Peek(1) == 'X') && IsHex(in.Peek(2)))
    in.pos += 2;
  uint64_t value = 0;
  bool overflow = false;
  if (!IsHex(in.Peek())) in.pos = start;
  for (; IsHex(in.Peek()); ++in.pos) {
    overflow = overflow || value > (UINT64_MAX >> 4);
    value = value << 4 | HexDigit(in.Peek());
  }
  if (overflow)
    value = UINT64_MAX;
  else if (negative)
    value = 0 - value;
  type = static_cast<uint32_t>(value);
  return in.Take("):");
}

enum class Syntax { kString, kBinary, kDword };

struct DataTag {
  std::string_view tag;
  uint32_t type;
  Syntax syntax;
};

constexpr DataTag kDataTags[] = {
    {"\"", kString, Syntax::kString},
    {"str:\"", kString, Syntax::kString},
    {"str(2):\"", kExpandString, Syntax::kString},
    {"str(7):\"", kMultiString, Syntax::kString},
    {"hex:", kBinary, Syntax::kBinary},
    {"dword:", kDword, Syntax::kDword},
};

// The data tag after "=": the type it gives and how the data is written.
bool ParseDataTag(Cursor& in, uint32_t& type, Syntax& syntax) {
  for (const DataTag& tag : kDataTags) {
    if (!in.Take(tag.tag)) continue;
    type = tag.type;
    syntax = tag.syntax;
    return true;
  }
  syntax = Syntax::kBinary;
  return in.Take("hex(") && ParseHexType(in, type);
}

// The data after "=": its type and its bytes as stored, strings in UTF-16LE. Only hex data needs
// reading when the value is not the one asked, for its continuation lines.
bool ParseData(Cursor in, LineReader& lines, bool wanted, uint32_t& type, std::string& out) {
  Syntax syntax;
  if (!ParseDataTag(in, type, syntax)) return false;
  switch (syntax) {
    case Syntax::kString:
      return wanted && ParseString(in, out);
    case Syntax::kDword:
      return wanted && ParseDword(in, out);
    case Syntax::kBinary:
      return ParseBinary(in, lines, out);
  }
  return false;
}

// Nearly every unit of a registry is ASCII, where ICU's lower case is A to Z made a to z; asking
// ICU for those cost a sixth of a search through a home of many prefixes.
char16_t Folded(char16_t unit) {
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
  return static_cast<char16_t>(u_tolower(unit));
}

std::u16string Folded(std::u16string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](char16_t u) { return Folded(u); });
  return text;
}

bool SameName(std::u16string_view a, std::u16string_view folded) {
  return a.size() == folded.size() &&
         std::equal(a.begin(), a.end(), folded.begin(),
                    [](char16_t x, char16_t y) { return Folded(x) == y; });
}

// Key paths compare in the form Wine's splitting gives them: a run of backslashes parts two
// names, a trailing one is ignored, a leading one makes the path invalid. The form is the names
// case-folded and joined by single backslashes; a path whose first unit is zero is the root.
bool NormaliseKeyPath(std::u16string& path) {
  if (path.empty() || path[0] == u'\0') {
    path.clear();
    return true;
  }
  if (path[0] == u'\\') return false;
  size_t kept = 0;
  for (char16_t unit : path) {
    if (unit == u'\\' && path[kept - 1] == u'\\') continue;
    path[kept++] = Folded(unit);
  }
  path.resize(path[kept - 1] == u'\\' ? kept - 1 : kept);
  return true;
}

// The A functions take C strings.
std::u16string AnsiName(const Text& name) { return AnsiToUtf16(name.substr(0, name.find('\0'))); }

enum class Section { kNone, kOther, kWanted };

// What the file holds for the value asked, its data as stored.
struct Lookup {
  bool keyFound = false;
  bool valueFound = false;
  bool decoded = false;
  uint32_t type = 0;
  std::string data;
};

// Wine creates every key above a section's key too, so a section below the key makes it exist.
Section ReadSection(Cursor in, std::u16string_view wanted, std::u16string& name, Lookup& lookup) {
  name.clear();
  if (!ParseQuoted(in, ']', name) || !NormaliseKeyPath(name)) return Section::kNone;
  bool atOrBelow = name.starts_with(wanted) &&
                   (wanted.empty() || name.size() == wanted.size() || name[wanted.size()] == u'\\');
  if (atOrBelow) lookup.keyFound = true;
  return name == wanted ? Section::kWanted : Section::kOther;
}

// A value line: Wine creates the value once its name and "=" are read, so a line that fails
// later still names the value, and the last line naming a value decides it. Wine would leave
// such a value empty; we report it as undecodable, so that a damaged file is not mistaken for
// a missing folder. Hex data is read whatever the section: its continuation lines are not lines
// of their own.
void ReadValueLine(Cursor in, LineReader& lines, Section section, std::u16string_view wantedName,
                   Lookup& lookup) {
  std::u16string name;
  bool quoted = in.Peek() == '"';
  ++in.pos;
  bool named =
      !quoted || (section == Section::kWanted ? ParseQuoted(in, '"', name) : SkipQuoted(in, '"'));
  if (!named) return;
  in.SkipSpaces();
  if (!in.Take("=")) return;
  in.SkipSpaces();
  bool wanted = section == Section::kWanted && SameName(name, wantedName);
  uint32_t type = 0;
  std::string data;
  bool decoded = ParseData(in, lines, wanted, type, data);
  if (!wanted) return;
  lookup.valueFound = true;
  lookup.decoded = decoded;
  lookup.type = decoded ? type : 0;
  lookup.data = decoded ? std::move(data) : std::string();
}

// A file without Wine's header does not load at all: the offset of its second line, or npos.
size_t AfterHeader(std::string_view userReg) {
  LineReader lines(userReg);
  std::string_view line;
  if (!lines.Next(line) || line != kHeader) return std::string_view::npos;
  return lines.Offset();
}

// Reads the lines from offset from, a line's start as Wine reads the file, in section: lines Wine
// does not know are skipped, and values outside a valid section belong to no key. With
// stopOutside it stops after a section line that leaves the wanted key's section. Returns where
// it stopped.
size_t ReadLines(std::string_view userReg, size_t from, std::u16string_view key,
                 std::u16string_view name, Section& section, Lookup& lookup, bool stopOutside) {
  LineReader lines(userReg, from);
  std::u16string sectionName;
  std::string_view line;
  while (lines.Next(line)) {
    Cursor in{line};
    in.SkipSpaces();
    char first = in.Peek();
    if (first == '[') {
      ++in.pos;
      section = ReadSection(in, key, sectionName, lookup);
      if (stopOutside && section != Section::kWanted) break;
    } else if ((first == '"' || first == '@') && section != Section::kNone) {
      ReadValueLine(in, lines, section, name, lookup);
    }
  }
  return lines.Offset();
}

Lookup FindValueEveryLine(std::string_view userReg, std::u16string_view key,
                          std::u16string_view name) {
  Lookup lookup;
  lookup.keyFound = key.empty();
  size_t start = AfterHeader(userReg);
  if (start == std::string_view::npos) return lookup;
  Section section = Section::kNone;
  ReadLines(userReg, start, key, name, section, lookup, false);
  return lookup;
}

bool IsLineSpace(char c) { return c != '\n' && IsSpace(c); }

// Whether a section line's name, after its "[", may name the key or one below it: its first
// units, decoded and normalised as ReadSection does, are the key's. A name that differs early
// is passed over without being decoded whole.
bool MayBeAtOrBelow(Cursor in, std::u16string_view key) {
  std::u16string units;
  size_t matched = 0;
  bool afterBackslash = false;
  while (matched < key.size()) {
    if (in.AtEnd() || in.Peek() == ']') return false;
    units.clear();
    bool escaped = false;
    if (in.Peek() == '\\') {
      ++in.pos;
      if (in.AtEnd()) return false;
      escaped = ParseEscape(in, units);
    }
    if (!escaped) AppendCharacter(in, units);
    for (char16_t unit : units) {
      if (unit == u'\\' && afterBackslash) continue;
      afterBackslash = unit == u'\\';
      if (matched == key.size()) break;
      if (Folded(unit) != key[matched++]) return false;
    }
  }
  return true;
}

// The start of the first line at or after from that is a section line naming the key or one
// below it, as read on its own (a continuation may yet take it); npos when there is none.
size_t NextKeyLine(std::string_view userReg, size_t from, std::u16string_view key) {
  for (size_t open = from; (open = userReg.find('[', open)) != std::string_view::npos; ++open) {
    size_t start = open;
    while (start > from && IsLineSpace(userReg[start - 1])) --start;
    if (start > from && userReg[start - 1] != '\n') continue;
    LineReader lines(userReg, start);
    std::string_view line;
    lines.Next(line);
    Cursor in{line, open - start + 1};
    if (in.pos > line.size()) continue;  // a zero byte ends the line before the '['
    Lookup ignored;
    std::u16string name;
    if (!MayBeAtOrBelow(in, key)) continue;
    ReadSection(in, key, name, ignored);
    if (ignored.keyFound) return start;
  }
  return std::string_view::npos;
}

// Whether the line before the one at start holds a backslash: only then can it, as hex data
// that goes on, have taken the line at start as its continuation.
bool MayContinueInto(std::string_view userReg, size_t start) {
  std::string_view before = userReg.substr(0, start - 1);
  size_t newline = before.rfind('\n');
  if (newline != std::string_view::npos) before.remove_prefix(newline + 1);
  return before.find('\\') != std::string_view::npos;
}

// The same answer as reading every line, from the key's own sections: only a section line that
// may name the key at or below it, or the lines of the key's section, are read line by line. A
// section line stands where it seems to unless the line before might have taken it as hex data
// that goes on; then the lines are read from the last place known to be a line's start.
Lookup FindValue(std::string_view userReg, std::u16string_view key, std::u16string_view name) {
  if (key.empty()) return FindValueEveryLine(userReg, key, name);
  Lookup lookup;
  size_t pos = AfterHeader(userReg);
  if (pos == std::string_view::npos) return lookup;
  Section section = Section::kNone;
  size_t next = NextKeyLine(userReg, pos, key);
  while (next != std::string_view::npos) {
    if (next == pos || !MayContinueInto(userReg, next)) pos = next;
    pos = ReadLines(userReg, pos, key, name, section, lookup, true);
    if (next < pos) next = NextKeyLine(userReg, pos, key);
  }
  return lookup;
}

bool IsStringType(uint32_t type) {
  return type == kString || type == kExpandString || type == kMultiString;
}

// The ANSI query converts whole UTF-16 code units, so an odd last byte is lost.
std::string AnsiData(uint32_t type, const std::string& stored) {
  if (!IsStringType(type)) return stored;
  std::u16string units(stored.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(stored[2 * i]) |
                                     static_cast<unsigned char>(stored[2 * i + 1]) << 8);
  return Utf16ToAnsi(units);
}

Text ValueError(std::string_view message, const Text& name) {
  return Text(message) + "'" + name + "'";
}

}  // namespace

// The ANSI query's answer from what the file holds of the value.
static RegistryQuery Answer(const Lookup& lookup) {
  RegistryQuery query;
  if (!lookup.keyFound) return query;
  if (!lookup.valueFound) {
    query.status = RegistryStatus::kValueMissing;
  } else if (!lookup.decoded) {
    query.status = RegistryStatus::kUndecodable;
  } else {
    query.status = RegistryStatus::kFound;
    query.type = lookup.type;
    query.data = AnsiData(lookup.type, lookup.data);
  }
  return query;
}

static RegistryQuery Query(std::string_view userReg, const Text& key, const Text& name,
                           Lookup (*find)(std::string_view, std::u16string_view,
                                          std::u16string_view)) {
  std::u16string path = AnsiName(key);
  if (!NormaliseKeyPath(path)) return RegistryQuery();
  return Answer(find(userReg, path, Folded(AnsiName(name))));
}

RegistryQuery QueryRegistryValueA(std::string_view userReg, const Text& key, const Text& name) {
  return Query(userReg, key, name, FindValue);
}

RegistryQuery QueryRegistryValueAEveryLine(std::string_view userReg, const Text& key,
                                           const Text& name) {
  return Query(userReg, key, name, FindValueEveryLine);
}

std::optional<Text> RegistryString(RegistryQuery query, const Text& name) {
  switch (query.status) {
    case RegistryStatus::kKeyMissing:
      return std::nullopt;
    case RegistryStatus::kValueMissing:
      return Text();
    case RegistryStatus::kUndecodable:
      throw EPlatformError(ValueError("Failed to get data for ", name));
    case RegistryStatus::kFound:
      break;
  }
  if (query.data.empty()) return Text();
  if (query.type != kString && query.type != kExpandString)
    throw EPlatformError(ValueError("Invalid data type for ", name));
  return query.data.substr(0, query.data.find('\0'));
}

std::optional<Text> ReadRegistryString(std::string_view userReg, const Text& key,
                                       const Text& name) {
  return RegistryString(QueryRegistryValueA(userReg, key, name), name);
}
