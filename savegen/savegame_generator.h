#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One island written: where its tag stands, the fields its content holds, and the ore mines
/// its walk counts.
struct GeneratedIsland {
  size_t offset = 0;
  uint8_t number = 0;
  uint8_t width = 0;
  uint8_t height = 0;
  uint16_t x = 0;
  uint16_t y = 0;
  int32_t mines2401 = 0;
  int32_t mines2403 = 0;
};

/// A generated savegame and what an analysis must find in it.
struct GeneratedSavegame {
  std::string bytes;
  /// Records with id 2401 or 2403 that the islands' walks count.
  int64_t oreMines = 0;
  /// Island chunks written.
  int islands = 0;
  /// Each island written, in file order.
  std::vector<GeneratedIsland> eachIsland;
};

/// A savegame of exactly targetSize bytes (one empty chunk when smaller than 20) made of
/// islands and the chunks a game writes between them; the same seed gives the same bytes.
GeneratedSavegame GenerateSavegame(uint64_t seed, size_t targetSize);

/// Hostile files whose island walks overlap, for what a damaged or crafted savegame can do.
enum class CraftedShape {
  kTagsEvery8,       ///< "INSEL5xx" repeated: every length field claims the rest of the file
  kTagsBackToBack,   ///< "INSEL5" repeated: the densest tags there can be
  kMinesUnderTags,   ///< a tag every 16 bytes; every other record of every walk an ore mine
  kInselhausChains,  ///< islands with an empty first chunk and an "INSELHAUS" claiming the rest
};

/// The crafted file of shape, exactly size bytes.
std::string CraftedSavegame(CraftedShape shape, size_t size);
/// The shape of a name: "tags8", "tags6", "mines" or "inselhaus".
std::optional<CraftedShape> CraftedShapeNamed(std::string_view name);
