#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

/// The SHA-256 digest of bytes; throws std::bad_alloc when the system has no room to compute it.
std::array<uint8_t, 32> Sha256(std::span<const uint8_t> bytes);

/// A digest as lower-case hex digits.
inline std::string HexDigits(const std::array<uint8_t, 32>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}
