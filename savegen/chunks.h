#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/savegame_format.h"

/// Appends a 32-bit value, little-endian.
void AppendUint32(std::string& file, uint32_t value);
/// Appends a name field: name, a zero when shorter than the field, then junk, then zeros.
void AppendChunkName(std::string& file, std::string_view name, std::string_view junk = {});
/// Appends a whole chunk whose length field is the content's size.
void AppendChunk(std::string& file, std::string_view name, std::string_view content,
                 std::string_view junk = {});
/// Building records with the given ids, the other six bytes of each zero.
std::string BuildingRecords(const std::vector<uint16_t>& ids);
/// An island as the game writes it: "INSEL5" with its content bytes, then a chunk of
/// building records named recordsName, then an "INSELHAUS" chunk when extraIds is not empty.
std::string Island(const std::vector<uint16_t>& ids, const std::vector<uint16_t>& extraIds = {},
                   std::string_view recordsName = "HAUS");
