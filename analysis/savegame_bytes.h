#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "analysis/savegame_format.h"

/// A savegame's bytes as the island walk reads them: a field is read only where it lies wholly
/// inside the file.
struct SavegameBytes {
  /// Whether width bytes from at on lie wholly inside the file.
  bool Fits(size_t at, size_t width) const {
    return at <= bytes.size() && width <= bytes.size() - at;
  }
  /// The unsigned 32-bit little-endian number at at, which must fit.
  uint32_t Uint32At(size_t at) const {
    const uint8_t* p = bytes.data() + at;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
  }
  /// Whether the bytes from at on are text, all of them inside the file.
  bool Holds(size_t at, std::string_view text) const {
    return Fits(at, text.size()) && std::memcmp(bytes.data() + at, text.data(), text.size()) == 0;
  }
  /// How many of count records from start on lie wholly inside the file.
  uint32_t RecordsInside(size_t start, uint32_t count) const {
    size_t room = Fits(start, 0) ? (bytes.size() - start) / savegame_format::kRecord : 0;
    return room < count ? static_cast<uint32_t>(room) : count;
  }

  /// The file's bytes, which must outlive the reader.
  std::span<const uint8_t> bytes;
};
