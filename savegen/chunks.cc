/*
 * Builds the bytes of synthetic savegames from the bottom up: name fields and lengths form chunk
 * headers, records fill the chunks, and chunks make up an island. The Append functions add to the
 * end of the caller's string, so the order of calls is the order in the file.
 */
#include "savegen/chunks.h"

using namespace savegame_format;

void AppendUint32(std::string& file, uint32_t value) {
  // The cast keeps the lowest byte of each shifted value, so 0x1234 is written as 34 12 00 00.
  for (int shift = 0; shift < 32; shift += 8) file.push_back(static_cast<char>(value >> shift));
}

void AppendChunkName(std::string& file, std::string_view name, std::string_view junk) {
  std::string field(name.substr(0, kNameField));
  if (field.size() < kNameField) field.push_back('\0');
  // The name was cut to the field, so the difference cannot fall below zero. A name that fills the
  // field leaves no room for junk.
  field.append(junk.substr(0, kNameField - field.size()));
  field.resize(kNameField, '\0');
  file += field;
}

void AppendChunk(std::string& file, std::string_view name, std::string_view content,
                 std::string_view junk) {
  AppendChunkName(file, name, junk);
  AppendUint32(file, static_cast<uint32_t>(content.size()));
  file += content;
}

std::string BuildingRecords(const std::vector<uint16_t>& ids) {
  std::string records;
  for (uint16_t id : ids) {
    records.push_back(static_cast<char>(id & 0xFF));
    records.push_back(static_cast<char>(id >> 8));
    records.append(kRecord - 2, '\0');
  }
  return records;
}

std::string Island(const std::vector<uint16_t>& ids, const std::vector<uint16_t>& extraIds,
                   std::string_view recordsName) {
  std::string island;
  AppendChunk(island, kIslandTag, std::string(kIslandContent, '\0'));
  AppendChunk(island, recordsName, BuildingRecords(ids));
  if (!extraIds.empty()) AppendChunk(island, kInselhaus, BuildingRecords(extraIds));
  return island;
}
