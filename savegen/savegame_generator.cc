#include "savegen/savegame_generator.h"

#include <algorithm>
#include <array>
#include <vector>

#include "savegen/chunks.h"

using namespace savegame_format;

namespace {

// splitmix64: the standard distributions differ between libraries, this gives every platform
// the same bytes for a seed.
struct Random {
  uint64_t state;

  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
  size_t Between(size_t low, size_t high) { return low + Below(high - low + 1); }
  bool Percent(size_t percent) { return Below(100) < percent; }
};

// 'I' stands only where a chunk name starts, so that no stray "INSEL5" forms and the expected
// count stays exact.
char Byte(size_t value) {
  auto byte = static_cast<char>(value);
  return byte == 'I' ? 'J' : byte;
}

struct IdWeight {
  uint16_t first;
  uint16_t count;
  size_t weight;  // per thousand
};

constexpr uint16_t Swapped(uint16_t id) { return static_cast<uint16_t>(id >> 8 | id << 8); }

// Roads, houses, fields and workshops, near misses of the ore mines (their neighbours, and
// their ids with the bytes swapped), and the two ore mines.
constexpr std::array<IdWeight, 11> kBuildingIds = {{{501, 24, 300},
                                                    {1201, 60, 250},
                                                    {1801, 30, 120},
                                                    {2001, 80, 190},
                                                    {kOreMineId - 1, 1, 15},
                                                    {kOreMineId + 1, 1, 20},
                                                    {kOtherOreMineId + 1, 3, 15},
                                                    {Swapped(kOreMineId), 1, 5},
                                                    {Swapped(kOtherOreMineId), 1, 5},
                                                    {kOreMineId, 1, 50},
                                                    {kOtherOreMineId, 1, 30}}};

uint16_t BuildingId(Random& random) {
  size_t pick = random.Below(1000);
  for (const IdWeight& ids : kBuildingIds) {
    if (pick < ids.weight) return static_cast<uint16_t>(ids.first + random.Below(ids.count));
    pick -= ids.weight;
  }
  return kBuildingIds[0].first;
}

constexpr std::array<std::string_view, 12> kOtherChunks = {
    "SZENARIO", "KONTOR", "SIEDLER", "SCHIFF",  "HANDEL", "WERFT",
    "MARKT",    "STADT",  "KARTE",   "PRODUKT", "TIMER",  "MILITAER"};

// Name fields keep what longer names left in them behind the zero.
std::string Junk(Random& random, std::string_view name) {
  static constexpr std::string_view kLeftovers = "ABCDEFGHJKLMNOPQRSTUVWXYZ0123456789_ ";
  std::string junk;
  if (random.Percent(50))
    for (size_t i = name.size() + 1; i < kNameField; ++i)
      junk.push_back(kLeftovers[random.Below(kLeftovers.size())]);
  return junk;
}

// Terrain is a handful of tile kinds and stretches of open water.
std::string MapTiles(Random& random, size_t size) {
  std::string tiles;
  tiles.reserve(size);
  while (tiles.size() < size) {
    size_t run = std::min(size - tiles.size(), random.Between(1, 64));
    char tile = random.Percent(40) ? '\0' : Byte(101 + random.Below(24));
    tiles.append(run, tile);
  }
  return tiles;
}

// Where on an island of extent tiles a building stands. One number of the stream is drawn as
// before, so that every later number, and with it every count, stays as it was; 'I' is kept
// out by a step back, which stays on the island.
char TileOffset(Random& random, size_t extent) {
  size_t offset = random.Below(120) * extent / 120;
  return static_cast<char>(offset == 'I' ? offset - 1 : offset);
}

// Building records on an island of width by height tiles, each standing on one of its tiles.
std::string Records(Random& random, size_t count, const GeneratedIsland& island, int32_t& mines2401,
                    int32_t& mines2403) {
  std::string records;
  records.reserve(count * kRecord);
  for (size_t i = 0; i < count; ++i) {
    uint16_t id = BuildingId(random);
    mines2401 += id == kOreMineId;
    mines2403 += id == kOtherOreMineId;
    for (char byte : {Byte(id & 0xFF), Byte(id >> 8), TileOffset(random, island.width),
                      TileOffset(random, island.height), Byte(random.Below(4)),
                      Byte(random.Below(4)), Byte(random.Below(16)), '\0'})
      records.push_back(byte);
  }
  return records;
}

// How big islands and the chunks between them grow for a file size; real files hold a few
// hundred buildings per island and more map data than buildings.
struct Layout {
  size_t maxRecords;
  size_t maxFiller;
};

Layout LayoutFor(size_t targetSize) {
  size_t maxRecords = std::clamp<size_t>(targetSize / 2048, 8, 800);
  return Layout{maxRecords, 12 * maxRecords};
}

struct IslandPlan {
  size_t records;
  std::string_view recordsName;
  std::vector<size_t> inselhaus;  // record counts of the "INSELHAUS" chunks behind

  size_t Bytes() const {
    size_t bytes = 2 * kHeader + kIslandContent + records * kRecord;
    for (size_t count : inselhaus) bytes += kHeader + count * kRecord;
    return bytes;
  }
};

IslandPlan PlanIsland(Random& random, const Layout& layout) {
  IslandPlan plan{random.Percent(2) ? 0 : random.Between(1, layout.maxRecords),
                  random.Percent(30) ? kInselhaus : "HAUS",
                  {}};
  if (random.Percent(50)) plan.inselhaus.push_back(random.Between(1, layout.maxRecords / 4 + 1));
  if (!plan.inselhaus.empty() && random.Percent(20))
    plan.inselhaus.push_back(random.Between(1, layout.maxRecords / 4 + 1));
  return plan;
}

struct Writer {
  Random random;
  size_t targetSize;
  GeneratedSavegame game;
  // The islands' number, size and place come from a stream of their own, so that the bytes
  // and counts the main stream gave files before these fields were chosen stay as they were.
  Random places{random.state ^ 0x1A5E1D5ull};

  // Room left for more chunks while keeping the header of the closing chunk.
  size_t Room() const {
    size_t used = game.bytes.size() + kHeader;
    return used <= targetSize ? targetSize - used : 0;
  }

  void Filler(std::string_view name, size_t content) {
    std::string junk = Junk(random, name);
    AppendChunk(game.bytes, name, MapTiles(random, content), junk);
  }

  void OtherChunk(size_t maxContent) {
    if (Room() < kHeader) return;
    size_t content = std::min(random.Below(maxContent + 1), Room() - kHeader);
    Filler(kOtherChunks[random.Below(kOtherChunks.size())], content);
  }

  // Number, width, height and place on a map of 500 by 350 tiles, written into content; what
  // was written, Byte() having kept any 'I' out.
  GeneratedIsland Describe(std::string& content) {
    auto width = static_cast<uint8_t>(places.Between(10, 90));
    auto height = static_cast<uint8_t>(places.Between(10, 90));
    size_t x = places.Below(500 - width), y = places.Below(350 - height);
    const std::pair<size_t, size_t> fields[] = {{kIslandNumber, game.islands % 256},
                                                {kIslandWidth, width},
                                                {kIslandHeight, height},
                                                {kIslandX, x & 0xFF},
                                                {kIslandX + 1, x >> 8},
                                                {kIslandY, y & 0xFF},
                                                {kIslandY + 1, y >> 8}};
    for (auto [at, value] : fields) content[at] = Byte(value);
    auto byte = [&](size_t at) { return static_cast<uint8_t>(content[at]); };
    return {game.bytes.size(),
            byte(kIslandNumber),
            byte(kIslandWidth),
            byte(kIslandHeight),
            static_cast<uint16_t>(byte(kIslandX) | byte(kIslandX + 1) << 8),
            static_cast<uint16_t>(byte(kIslandY) | byte(kIslandY + 1) << 8)};
  }

  void Island(const IslandPlan& plan) {
    std::string content;
    for (size_t i = 0; i < kIslandContent; ++i) content.push_back(Byte(random.Below(100)));
    GeneratedIsland island = Describe(content);
    AppendChunk(game.bytes, kIslandTag, content, Junk(random, kIslandTag));
    // Only the first "INSELHAUS" behind the records chunk belongs to the island's count.
    int32_t ignored = 0;
    AppendChunk(game.bytes, plan.recordsName,
                Records(random, plan.records, island, island.mines2401, island.mines2403));
    for (size_t i = 0; i < plan.inselhaus.size(); ++i)
      AppendChunk(
          game.bytes, kInselhaus,
          i == 0 ? Records(random, plan.inselhaus[i], island, island.mines2401, island.mines2403)
                 : Records(random, plan.inselhaus[i], island, ignored, ignored),
          Junk(random, kInselhaus));
    game.oreMines += int64_t{island.mines2401} + island.mines2403;
    game.eachIsland.push_back(island);
    ++game.islands;
  }
};

}  // namespace

GeneratedSavegame GenerateSavegame(uint64_t seed, size_t targetSize) {
  Writer writer{Random{seed}, targetSize, {}};
  writer.game.bytes.reserve(std::max(targetSize, kHeader));
  Layout layout = LayoutFor(targetSize);
  writer.OtherChunk(layout.maxFiller);
  for (;;) {
    IslandPlan plan = PlanIsland(writer.random, layout);
    if (plan.Bytes() > writer.Room()) break;
    writer.Island(plan);
    for (size_t chunks = writer.random.Between(1, 3); chunks > 0; --chunks)
      writer.OtherChunk(layout.maxFiller);
  }
  writer.Filler("SZENARIO", writer.Room());
  return std::move(writer.game);
}

namespace {

std::string Repeated(std::string_view unit, size_t size) {
  std::string file;
  file.reserve(size + unit.size());
  while (file.size() < size) file += unit;
  file.resize(size);
  return file;
}

std::string Unit(std::initializer_list<std::pair<size_t, std::string_view>> parts, size_t size) {
  std::string unit(size, 'x');
  for (auto [offset, bytes] : parts) unit.replace(offset, bytes.size(), bytes);
  return unit;
}

}  // namespace

std::string CraftedSavegame(CraftedShape shape, size_t size) {
  using namespace std::string_view_literals;
  switch (shape) {
    case CraftedShape::kTagsEvery8:
      return Repeated("INSEL5xx", size);
    case CraftedShape::kTagsBackToBack:
      return Repeated("INSEL5", size);
    case CraftedShape::kMinesUnderTags:
      // Tag at 0; 152 mod 16 = 8 holds a length claiming all; records start at 12 mod 16.
      return Repeated(Unit({{0, "INSEL5"}, {8, "\xF8\xFF\xFF\xFF"sv}, {12, "\x61\x09"sv}}, 16),
                      size);
    case CraftedShape::kInselhausChains:
      // An empty records chunk at 136, then "INSELHAUS" claiming all, an ore mine every 24 records.
      return Repeated(Unit({{0, kIslandTag},
                            {kTagToFirstLength, "\0\0\0\0"sv},
                            {kTagToFirstRecord, kInselhausField},
                            {kTagToFirstRecord + kNameField, "\xF0\xFF\xFF\xFF"sv},
                            {kTagToFirstRecord + kHeader, "\x63\x09"sv}},
                           192),
                      size);
  }
  return {};
}

std::optional<CraftedShape> CraftedShapeNamed(std::string_view name) {
  if (name == "tags8") return CraftedShape::kTagsEvery8;
  if (name == "tags6") return CraftedShape::kTagsBackToBack;
  if (name == "mines") return CraftedShape::kMinesUnderTags;
  if (name == "inselhaus") return CraftedShape::kInselhausChains;
  return std::nullopt;
}
