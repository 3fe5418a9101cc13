/*
 * Folds the case of Windows-1252 bytes through two 256-entry tables built at compile time.
 * SameFileName and FileNameKey both go through FileNameLower, so two names share a key exactly
 * when they compare equal.
 */
#include "core/file_name.h"

#include <algorithm>
#include <array>

namespace {

struct CaseMap {
  std::array<unsigned char, 256> upper;
  std::array<unsigned char, 256> lower;
};

// Both directions come from one list of pairs, so that they cannot disagree.
constexpr CaseMap MakeCaseMap() {
  CaseMap map{};
  // Each byte starts as its own partner, so one that no pair touches, such as 0xDF, folds to
  // itself.
  for (int c = 0; c < 256; ++c) map.upper[c] = map.lower[c] = static_cast<unsigned char>(c);
  auto pair = [&map](int upper, int lower) {
    map.upper[lower] = static_cast<unsigned char>(upper);
    map.lower[upper] = static_cast<unsigned char>(lower);
  };
  for (int c = 'A'; c <= 'Z'; ++c) pair(c, c + 0x20);
  // 0xD7 plus 0x20 is 0xF7: without the exception × and ÷ would compare equal.
  for (int c = 0xC0; c <= 0xDE; ++c)
    if (c != 0xD7) pair(c, c + 0x20);
  pair(0x8A, 0x9A);  // Š š
  pair(0x8C, 0x9C);  // Œ œ
  pair(0x8E, 0x9E);  // Ž ž
  pair(0x9F, 0xFF);  // Ÿ ÿ
  return map;
}

constexpr CaseMap kCaseMap = MakeCaseMap();

}  // namespace

char FileNameUpper(char c) {
  // Where char is signed, a byte such as 0xC4 is negative and would index before the table without
  // the inner cast.
  return static_cast<char>(kCaseMap.upper[static_cast<unsigned char>(c)]);
}

char FileNameLower(char c) {
  return static_cast<char>(kCaseMap.lower[static_cast<unsigned char>(c)]);
}

bool SameFileName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b,
                            [](char x, char y) { return FileNameLower(x) == FileNameLower(y); });
}

std::string FileNameKey(std::string_view name) {
  std::string key(name);
  std::ranges::transform(key, key.begin(), FileNameLower);
  return key;
}
