/*
 * Turns a chunk structure into its word and a digest into 64 hex digits, each byte's high half
 * first: 0xAB gives "ab".
 */
#include "cli/report_facts.h"

const char* StructureName(ChunkStructure kind) {
  switch (kind) {
    case ChunkStructure::kWhole:
      return "whole";
    case ChunkStructure::kCut:
      return "cut";
    case ChunkStructure::kNone:
      break;
  }
  return "none";
}

std::string DigestHex(const std::array<uint8_t, 32>& digest) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (uint8_t byte : digest) {
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}
