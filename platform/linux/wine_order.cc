#include "platform/linux/wine_order.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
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

// The name's upper-cased units, a zero, then its own units: as no name holds a zero, comparing
// two keys compares the upper-cased names first (a shorter one first where it begins the other)
// and the exact names on a tie, which is Wine's order.
std::u16string ListingKey(std::string_view hostName) {
  std::u16string units(hostName.size(), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // Wine reads a byte that is no UTF-8 as U+FFFD.
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(units.data()), static_cast<int32_t>(units.size()),
                       &length, hostName.data(), static_cast<int32_t>(hostName.size()), 0xFFFD,
                       nullptr, &status);
  units.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  const std::array<char16_t, 0x10000>& upcase = UpcaseTable();
  std::u16string key;
  key.reserve(2 * units.size() + 1);
  for (char16_t unit : units) key.push_back(upcase[unit]);
  key.push_back(u'\0');
  key += units;
  return key;
}

}  // namespace

char16_t WineUpcase(char16_t unit) { return UpcaseTable()[unit]; }

// Keys made once per name keep a big folder's sort to plain comparisons of units.
std::vector<size_t> WineListingOrder(const std::vector<std::string>& hostNames) {
  std::vector<size_t> order;
  order.reserve(hostNames.size());
  for (std::string_view dots : {".", ".."})
    for (size_t i = 0; i < hostNames.size(); ++i)
      if (hostNames[i] == dots) order.push_back(i);
  std::vector<std::pair<std::u16string, size_t>> keyed;
  keyed.reserve(hostNames.size() - order.size());
  for (size_t i = 0; i < hostNames.size(); ++i)
    if (!IsDotEntry(hostNames[i])) keyed.emplace_back(ListingKey(hostNames[i]), i);
  std::ranges::sort(keyed);
  for (const auto& [key, index] : keyed) order.push_back(index);
  return order;
}
