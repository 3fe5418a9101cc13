#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// Registry files and launcher files write numbers and escapes in hex, either letter case.

/// The value of hex digit c; -1 when c is no hex digit.
inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/// The value of the count hex digits at text[pos]; nullopt when one is missing or no hex digit.
inline std::optional<uint32_t> HexValue(std::string_view text, size_t pos, size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  uint32_t value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) return std::nullopt;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}
