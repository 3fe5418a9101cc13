#include "platform/linux/wine_order.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

// Wine's case table keeps a unit whose capital lowers to another letter: the micro sign, the
// dotless i, the long s, final sigma, the title-case digraphs and the like.
const std::array<char16_t, 0x10000>& UpcaseTable() {
  static const std::array<char16_t, 0x10000> table = [] {
    std::array<char16_t, 0x10000> upper{};
    for (UChar32 unit = 0; unit < 0x10000; ++unit) {
      UChar32 capital = U_IS_SURROGATE(unit) ? unit : u_toupper(unit);
      bool leadsBack = capital <= 0xFFFF && u_tolower(capital) == unit;
      upper[unit] = static_cast<char16_t>(leadsBack ? capital : unit);
    }
    return upper;
  }();
  return table;
}

bool IsDotEntry(std::string_view name) { return name == "." || name == ".."; }

// A unit as UTF-8 writes a code point, a surrogate on its own as well: the bytes of such units
// compare as the units do, and ASCII stays one byte.
void AppendUnit(char16_t unit, std::string& bytes) {
  if (unit < 0x80) {
    bytes.push_back(static_cast<char>(unit));
  } else if (unit < 0x800) {
    bytes.push_back(static_cast<char>(0xC0 | (unit >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  } else {
    bytes.push_back(static_cast<char>(0xE0 | (unit >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
    bytes.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
  }
}

// The name's upper-cased units, a zero, then its own units, appended to keys: as no name holds a
// zero, comparing two keys compares the upper-cased names first (a shorter one first where it
// begins the other) and the exact names on a tie, which is Wine's order.
void AppendListingKey(std::string_view hostName, std::string& keys) {
  bool ascii =
      std::ranges::all_of(hostName, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    size_t start = keys.size();
    keys.resize(start + 2 * hostName.size() + 1);
    char* upper = keys.data() + start;
    for (char c : hostName) *upper++ = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    *upper++ = '\0';
    std::ranges::copy(hostName, upper);
    return;
  }
  std::u16string units(hostName.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Wine reads a byte that is no UTF-8 as U+FFFD.
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       &length, hostName.data(), static_cast<int32_t>(hostName.size()), 0xFFFD,
                       nullptr, &status);
  units.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  const std::array<char16_t, 0x10000>& upcase = UpcaseTable();
  for (char16_t unit : units) AppendUnit(upcase[unit], keys);
  keys.push_back('\0');
  for (char16_t unit : units) AppendUnit(unit, keys);
}

}  // namespace

char16_t WineUpcase(char16_t unit) { return UpcaseTable()[unit]; }

// The keys of all names share one buffer, made once, so that a big folder's sort is plain
// comparisons of bytes; the first sixteen of each, held as two numbers beside it, decide most.
std::vector<size_t> WineListingOrder(const std::vector<std::string>& hostNames) {
  std::vector<size_t> order;
  order.reserve(hostNames.size());
  for (std::string_view dots : {".", ".."})
    for (size_t i = 0; i < hostNames.size(); ++i)
      if (hostNames[i] == dots) order.push_back(i);
  size_t bytes = 0;
  for (const std::string& name : hostNames) bytes += 2 * name.size() + 1;
  std::string keys;
  keys.reserve(bytes);  // enough unless names leave ASCII
  std::vector<size_t> starts, named;
  starts.reserve(hostNames.size() + 1);
  named.reserve(hostNames.size());
  for (size_t i = 0; i < hostNames.size(); ++i) {
    if (IsDotEntry(hostNames[i])) continue;
    starts.push_back(keys.size());
    named.push_back(i);
    AppendListingKey(hostNames[i], keys);
  }
  starts.push_back(keys.size());

  struct Keyed {
    uint64_t head[2];
    std::string_view key;
    size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(named.size());
  for (size_t k = 0; k < named.size(); ++k) {
    std::string_view key = std::string_view(keys).substr(starts[k], starts[k + 1] - starts[k]);
    Keyed entry{{0, 0}, key, named[k]};
    for (size_t b = 0; b < 16; ++b)
      entry.head[b / 8] =
          entry.head[b / 8] << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0);
    keyed.push_back(entry);
  }
  std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
    if (a.head[0] != b.head[0]) return a.head[0] < b.head[0];
    if (a.head[1] != b.head[1]) return a.head[1] < b.head[1];
    return a.key < b.key;
  });
  for (const Keyed& entry : keyed) order.push_back(entry.index);
  return order;
}
