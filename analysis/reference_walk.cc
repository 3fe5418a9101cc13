#include "analysis/reference_walk.h"

#include <cstring>

namespace {

struct LiteralWalk {
  std::span<const uint8_t> file;
  size_t cursor;
  uint32_t recordCount = 0;
  int32_t mines2401 = 0;
  int32_t mines2403 = 0;

  bool Fits(size_t width) const { return cursor <= file.size() && width <= file.size() - cursor; }

  bool ReadLength() {
    if (!Fits(4)) return false;
    const uint8_t* at = &file[cursor];
    recordCount = (at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24) / 8;
    cursor += 4;
    return true;
  }

  bool Pass() {
    for (uint32_t i = 0; i < recordCount; ++i) {
      if (!Fits(8)) return false;
      uint8_t record[8];
      std::memcpy(record, &file[cursor], 8);
      cursor += 8;
      unsigned id = record[0] | record[1] << 8;
      if (id == 2401) ++mines2401;
      if (id == 2403) ++mines2403;
    }
    return true;
  }

  int64_t Island() {
    cursor += 116 + 16;
    if (!ReadLength()) return 0;
    if (Pass() && Fits(10) && std::memcmp(&file[cursor], "INSELHAUS\0", 10) == 0) {
      cursor += 16;
      if (ReadLength()) Pass();
    }
    return int64_t{mines2401} + mines2403;
  }
};

}  // namespace

int64_t ReferenceOreMines(std::span<const uint8_t> file) {
  int64_t total = 0;
  for (size_t p = 0; p + 6 <= file.size(); ++p)
    if (std::memcmp(&file[p], "INSEL5", 6) == 0) total += LiteralWalk{file, p + 20}.Island();
  return total;
}
