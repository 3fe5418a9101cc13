#include "platform/linux/name_collator.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/windows_1252.h"
#include "platform/platform.h"

// Windows compares names in four steps: the base characters, then their accents, then the
// superscript marks that NORM_IGNORECASE keeps, and only then the "word sort" characters
// (apostrophe, hyphens, control characters) by where they stand. ICU does the first three with
// the rules below at tertiary strength over case-folded text. The fourth step is ours: ICU's
// shifted characters would order by position the other way round ("a-b" before "ab-").

namespace {

// Every Windows-1252 character that root ICU orders otherwise, in the Windows order. Each
// accented letter is a single weight, as in Windows, so that an accent weighs the same wherever
// it stands; ICU's own letter-plus-accent pairs would put "aª" and "áa" the other way round.
constexpr char kWindowsRules[] = R"(
# Spaces, punctuation and symbols, all before the digits
&[before 1]0
< '\u0020' < '\u00A0' < '\u0009' < '\u000A' < '\u000B' < '\u000C' < '\u000D'
< '\u0021' < '\u0022' < '\u0023' < '\u0024' < '\u0025' < '\u0026' < '\u0028' < '\u0029'
< '\u002A' < '\u002C' < '\u002E' < '\u002F' < '\u003A' < '\u003B' < '\u003F' < '\u0040'
< '\u005B' < '\u005C' < '\u005D'
< '\u005E' = '\u02C6'
< '\u005F' < '\u0060' < '\u007B' < '\u007C' < '\u007D' < '\u007E'
< '\u00A1' < '\u00A6' < '\u00A8' < '\u00AF' < '\u00B4' < '\u00B8' < '\u00BF' < '\u02DC'
< '\u2018' < '\u2019' < '\u201A' < '\u201C' < '\u201D' < '\u201E' < '\u2039' < '\u203A'
< '\u00A2' < '\u00A3' < '\u00A4' < '\u00A5' < '\u20AC'
< '\u002B' < '\u003C' < '\u003D' < '\u003E' < '\u00B1' < '\u00AB' < '\u00BB' < '\u00D7' < '\u00F7'
< '\u00A7' < '\u00A9' < '\u00AC' < '\u00AE' < '\u00B0' < '\u00B5' < '\u00B6' < '\u00B7' < '\u2026'
< '\u2020' < '\u2021' < '\u2022' < '\u2030'
# The code page's five unassigned bytes share one base weight
< '\u0081' << '\u008D' << '\u008F' << '\u0090' << '\u009D'
# Fractions between 0 and 1; superscript digits stay root's tertiary variants
&0 < '\u00BC' < '\u00BD' < '\u00BE'
# Accents in the Windows order
&a << '\u00AA' << '\u00E1' << '\u00E0' << '\u00E2' << '\u00E4' << '\u00E3' << '\u00E5'
&c << '\u00E7'
&d << '\u00F0'
&e << '\u00E9' << '\u00E8' << '\u00EA' << '\u00EB'
&f << '\u0192'
&i << '\u00ED' << '\u00EC' << '\u00EE' << '\u00EF'
&n << '\u00F1'
&o << '\u00BA' << '\u00F3' << '\u00F2' << '\u00F4' << '\u00F6' << '\u00F5' << '\u00F8'
&s << '\u0161'
&u << '\u00FA' << '\u00F9' << '\u00FB' << '\u00FC'
&y << '\u00FD' << '\u00FF'
&z << '\u017E'
# Ligatures are their two letters
&ae = '\u00E6'
&oe = '\u0153'
&ss = '\u00DF'
&th = '\u00FE'
&t < '\u2122'
)";

// ICU's rule parser takes no escapes; each character stands quoted in the rules.
std::u16string WindowsRules() {
  std::u16string rules(sizeof kWindowsRules, u'\0');
  int32_t length = u_unescape(kWindowsRules, reinterpret_cast<UChar*>(rules.data()),
                              static_cast<int32_t>(rules.size()));
  rules.resize(length);
  return rules;
}

// The word-sort weights of Windows, which also order these characters among themselves.
uint8_t WordSortWeight(unsigned char byte) {
  if (byte >= 0x01 && byte <= 0x08) return static_cast<uint8_t>(0x03 + byte - 0x01);
  if (byte >= 0x0E && byte <= 0x1F) return static_cast<uint8_t>(0x0B + byte - 0x0E);
  switch (byte) {
    case 0x7F:
      return 0x1D;
    case '\'':
      return 0x80;
    case '-':
      return 0x82;
    case 0x96:
      return 0x89;  // en dash
    case 0x97:
      return 0x90;  // em dash
    default:
      return 0;
  }
}

// NUL and the soft hyphen count for nothing at all.
bool IsIgnorable(unsigned char byte) { return byte == 0x00 || byte == 0xAD; }

// Names are short; longer ones take the heap.
class CollationText {
 public:
  CollationText(const Text& name, const std::array<NameCollator::ByteRole, 256>& roles) {
    char16_t* out = name.size() <= inline_.size() ? inline_.data() : Heap(name.size());
    for (unsigned char byte : name) {
      const NameCollator::ByteRole& role = roles[byte];
      if (role.unit) out[length_++] = role.unit;
      hasWordSort_ |= role.wordSortWeight != 0;
    }
    data_ = out;
  }
  const UChar* data() const { return reinterpret_cast<const UChar*>(data_); }
  int32_t length() const { return length_; }
  bool hasWordSort() const { return hasWordSort_; }

 private:
  char16_t* Heap(size_t size) {
    heap_.resize(size);
    return heap_.data();
  }

  std::array<char16_t, 128> inline_;
  std::vector<char16_t> heap_;
  const char16_t* data_ = nullptr;
  int32_t length_ = 0;
  bool hasWordSort_ = false;
};

std::u16string LocaleTailoring(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open(locale.c_str(), &status);
  if (U_FAILURE(status)) return {};
  int32_t length = 0;
  const UChar* rules = ucol_getRules(collator, &length);
  std::u16string tailoring(reinterpret_cast<const char16_t*>(rules), length);
  ucol_close(collator);
  return tailoring;
}

// The locale's own rules come after ours, so that where a language orders a letter on its own
// (Swedish "ä" after "z") the language wins.
UCollator* OpenCollator(const std::string& locale) {
  std::u16string rules = WindowsRules() + LocaleTailoring(locale);
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  UCollator* collator = ucol_openRules(reinterpret_cast<const UChar*>(rules.data()),
                                       static_cast<int32_t>(rules.size()), UCOL_OFF, UCOL_TERTIARY,
                                       &parseError, &status);
  if (U_SUCCESS(status)) return collator;
  status = U_ZERO_ERROR;
  rules = WindowsRules();
  return ucol_openRules(reinterpret_cast<const UChar*>(rules.data()),
                        static_cast<int32_t>(rules.size()), UCOL_OFF, UCOL_TERTIARY, &parseError,
                        &status);
}

// The primary weights of one character: two for the ligatures, one for most.
uint8_t CountPrimaries(const UCollator* collator, char16_t unit) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* elements =
      ucol_openElements(collator, reinterpret_cast<const UChar*>(&unit), 1, &status);
  uint8_t count = 0;
  for (int32_t element = ucol_next(elements, &status);
       U_SUCCESS(status) && element != UCOL_NULLORDER; element = ucol_next(elements, &status)) {
    bool continuation = (element & 0xC0) == 0xC0;
    if (ucol_primaryOrder(element) != 0 && !continuation) ++count;
  }
  ucol_closeElements(elements);
  return count;
}

bool IsPosixLocale(std::string_view name) {
  return name == "C" || name == "POSIX" || name.starts_with("C.");
}

}  // namespace

NameCollator::NameCollator(const std::string& locale) : collator_(OpenCollator(locale)) {
  if (!collator_) throw EPlatformError("Cannot build the name comparison for " + locale);
  BuildByteRoles();
}

NameCollator::~NameCollator() { ucol_close(collator_); }

const NameCollator& NameCollator::ForUser() {
  static const NameCollator collator(UserLocale());
  return collator;
}

std::string NameCollator::UserLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (name.empty() || IsPosixLocale(name)) return "en_US";
  return name.substr(0, name.find_first_of(".@"));
}

void NameCollator::BuildByteRoles() {
  for (int byte = 0; byte < 256; ++byte) {
    ByteRole& role = roles_[byte];
    role.wordSortWeight = WordSortWeight(static_cast<unsigned char>(byte));
    if (role.wordSortWeight || IsIgnorable(static_cast<unsigned char>(byte))) continue;
    char16_t unit = Windows1252ToUnicode(static_cast<unsigned char>(byte));
    role.unit = static_cast<char16_t>(u_tolower(unit));
    role.primaries = CountPrimaries(collator_, role.unit);
  }
}

int NameCollator::Compare(const Text& a, const Text& b) const {
  CollationText textA(a, roles_);
  CollationText textB(b, roles_);
  UCollationResult result =
      ucol_strcoll(collator_, textA.data(), textA.length(), textB.data(), textB.length());
  if (result != UCOL_EQUAL || (!textA.hasWordSort() && !textB.hasWordSort())) return result;
  return WordSortWeights(a).compare(WordSortWeights(b));
}

std::string NameCollator::SortKey(const Text& name) const {
  CollationText text(name, roles_);
  uint8_t buffer[512];
  int32_t length = ucol_getSortKey(collator_, text.data(), text.length(), buffer, sizeof buffer);
  std::string key;
  if (length <= static_cast<int32_t>(sizeof buffer)) {
    key.assign(buffer, buffer + length);
  } else {
    key.resize(length);
    ucol_getSortKey(collator_, text.data(), text.length(), reinterpret_cast<uint8_t*>(key.data()),
                    length);
  }
  // ICU's terminating zero gives way to the word-sort level. Its separator 1 sorts below every
  // ICU weight, so a key that ICU ends earlier still sorts first.
  key.pop_back();
  if (text.hasWordSort()) key += '\x01' + WordSortWeights(name);
  return key;
}

// Windows records each word-sort character with its position counted backwards from the start,
// in primary weights, so that of two otherwise equal names the one whose hyphen stands later
// sorts first.
std::string NameCollator::WordSortWeights(const Text& name) const {
  std::string weights;
  unsigned position = 0;
  for (unsigned char byte : name) {
    const ByteRole& role = roles_[byte];
    if (role.wordSortWeight) {
      unsigned backwards = 0xFFFF - std::min(position, 0xFFFFu);
      weights += static_cast<char>(backwards >> 8);
      weights += static_cast<char>(backwards & 0xFF);
      weights += static_cast<char>(role.wordSortWeight);
    }
    position += role.primaries;
  }
  return weights;
}
