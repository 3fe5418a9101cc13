#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

/// The layout of a savegame as the ore-mine count reads it: chunks of a 16-byte name field, a
/// 4-byte little-endian length and that many content bytes. An island is an "INSEL5" chunk, the
/// chunk of building records behind it, and an "INSELHAUS" chunk of more records behind that.
/// What the count is, on any bytes, is defined by the literal walk (analysis/reference_walk.*);
/// the plain and the vector count (insel.h beside this, shared by both) must give its totals.
namespace savegame_format {

/// The name that starts an island chunk, and so the tag the count looks for.
inline constexpr std::string_view kIslandTag = "INSEL5";
/// The name of the second records chunk of an island.
inline constexpr std::string_view kInselhaus = "INSELHAUS";
/// The bytes the walk compares in a name field for kInselhaus: the name and the zero that
/// ends it.
inline constexpr std::string_view kInselhausField{"INSELHAUS", kInselhaus.size() + 1};
/// Bytes of a chunk's name field.
inline constexpr size_t kNameField = 16;
/// Bytes of a chunk's length field.
inline constexpr size_t kLengthField = 4;
/// Bytes in front of a chunk's content: name field and length field.
inline constexpr size_t kHeader = kNameField + kLengthField;
/// Content bytes of an island chunk.
inline constexpr size_t kIslandContent = 116;
/// Where the island content holds the island's number, width and height (one byte each), and
/// its place on the map as 16-bit little-endian x and y; byte 3 holds flags.
inline constexpr size_t kIslandNumber = 0;
inline constexpr size_t kIslandWidth = 1;
inline constexpr size_t kIslandHeight = 2;
inline constexpr size_t kIslandX = 4;
inline constexpr size_t kIslandY = 6;
/// Bytes of one building record; its id is the first two, little-endian.
inline constexpr size_t kRecord = 8;
/// Building ids of the two kinds of ore mine.
inline constexpr uint16_t kOreMineId = 2401;
inline constexpr uint16_t kOtherOreMineId = 2403;
/// From an island's tag to the length field of the records chunk behind it.
inline constexpr size_t kTagToFirstLength = kHeader + kIslandContent + kNameField;
/// From an island's tag to its first building record.
inline constexpr size_t kTagToFirstRecord = kTagToFirstLength + kLengthField;

static_assert(kTagToFirstLength == 152 && kTagToFirstRecord == 156);

}  // namespace savegame_format
