#include "platform/linux/name_collator.h"

#include <unicode/uchar.h>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "core/windows_1252.h"
#include "platform/linux/windows_rules.h"
#include "platform/platform.h"

// Windows compares names in four steps: the base characters, then their accents, then the
// superscript marks that NORM_IGNORECASE keeps, and only then the "word sort" characters
// (apostrophe, hyphens, control characters) by where they stand. ICU does the first three with
// the rules of windows_rules.cc at tertiary strength over case-folded text. The fourth step is
// ours: ICU's shifted characters would order by position the other way round ("a-b" before "ab-").

namespace {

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
UCollator* OpenCollator(const std::u16string& tailoring) {
  if (UCollator* collator = OpenRulesCollator(WindowsRules() + tailoring)) return collator;
  return OpenRulesCollator(WindowsRules());
}

// Building a collator from rules takes ICU some 20 ms, most of a short run, and most locales
// tailor nothing, so that their collator is our rules alone. The build serialised that one with
// the ICU and the root data the program carries, from the same rules; the binary holds the
// tailoring and its settings whole, so reopened over the root it is the same collator, in
// microseconds. The root is opened for it and kept while it lives. Null when ICU refuses it.
UCollator* OpenPrebuilt(UCollator*& root) {
  std::span<const uint8_t> binary = PrebuiltWindowsCollator();
  UErrorCode status = U_ZERO_ERROR;
  root = ucol_open("", &status);
  UCollator* collator =
      ucol_openBinary(binary.data(), static_cast<int32_t>(binary.size()), root, &status);
  if (U_SUCCESS(status)) return collator;
  ucol_close(collator);
  ucol_close(root);
  root = nullptr;
  return nullptr;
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

NameCollator::NameCollator(const std::string& locale) {
  std::u16string tailoring = LocaleTailoring(locale);
  if (tailoring.empty()) collator_ = OpenPrebuilt(root_);
  if (!collator_) collator_ = OpenCollator(tailoring);
  if (!collator_) throw EPlatformError("Cannot build the name comparison for " + locale);
  BuildByteRoles();
}

NameCollator::~NameCollator() {
  ucol_close(collator_);
  ucol_close(root_);
}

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
  }
}

// ICU's first element iterator of a collator costs about 3 ms, more than the rest of its
// construction, and only names with a word-sort character need the counts: they wait for one.
const std::array<uint8_t, 256>& NameCollator::Primaries() const {
  std::call_once(primariesCounted_, [this] {
    for (int byte = 0; byte < 256; ++byte)
      if (roles_[byte].unit) primaries_[byte] = CountPrimaries(collator_, roles_[byte].unit);
  });
  return primaries_;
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
  const std::array<uint8_t, 256>& primaries = Primaries();
  for (unsigned char byte : name) {
    const ByteRole& role = roles_[byte];
    if (role.wordSortWeight) {
      unsigned backwards = 0xFFFF - std::min(position, 0xFFFFu);
      weights += static_cast<char>(backwards >> 8);
      weights += static_cast<char>(backwards & 0xFF);
      weights += static_cast<char>(role.wordSortWeight);
    }
    position += primaries[byte];
  }
  return weights;
}
