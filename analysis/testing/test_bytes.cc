/*
 * Makes the analysis tests' input as strings, by patching a length field or gluing random
 * fragments together, and lends it out as a span of bytes.
 */
#include "analysis/testing/test_bytes.h"

#include <iterator>
#include <vector>

#include "savegen/chunks.h"

using namespace std::string_literals;

// The span points into file, so the string must outlive it; a temporary lasts until the end of the
// full expression, long enough for StructureOf(Bytes(...)).
std::span<const uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

std::string WithUint32(std::string file, size_t at, uint32_t value) {
  std::string field;
  AppendUint32(field, value);
  return file.replace(at, 4, field);
}

std::string HostileBytes(std::mt19937_64& random, size_t size) {
  static const std::string kNames[] = {"INSELHAUS\0"s, "INSELHAUS",   "inselhaus\0"s,
                                       "INSELHAUSX",   "INSELHAU\0"s, "INSEL5"};
  // 2401 is 0x0961, stored little-endian as 61 09; 09 61 is its swapped form, as is 0x6109 in the
  // islands below.
  static const std::string kIds[] = {"\x61\x09", "\x63\x09", "\x09\x61", "\x62\x09", "\x61\x08"};
  std::string file;
  while (file.size() < size) {
    switch (random() % 9) {
      case 0:
      case 1:
        file += "INSEL5";
        break;
      case 2:
        file += kNames[random() % std::size(kNames)];
        break;
      case 3:
        file += kIds[random() % std::size(kIds)];
        break;
      case 4: {
        uint32_t lengths[] = {0,
                              4,
                              8,
                              12,
                              16,
                              116,
                              0xFFFFFFF8,
                              0xFFFFFFFF,
                              static_cast<uint32_t>(random() % 64),
                              static_cast<uint32_t>(random() % (size + 16))};
        AppendUint32(file, lengths[random() % std::size(lengths)]);
        break;
      }
      case 5:
        // Pads to the next multiple of 8, or by a full 8 when already on one: size 13 gains 3,
        // size 16 gains 8.
        file.append(8 - file.size() % 8, '\0');
        break;
      case 6:
        file += Island({2401, 2403, 0x6109},
                       random() % 2 ? std::vector<uint16_t>{2401} : std::vector<uint16_t>{});
        break;
      default:
        file.append(random() % 24, static_cast<char>(random() % 4 ? 0 : random()));
    }
  }
  // The last fragment may overshoot, so it is cut wherever size falls.
  file.resize(size);
  return file;
}
