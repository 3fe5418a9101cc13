/*
 * Checks generated savegames with a reader of its own: ChunkChain splits the bytes into chunks,
 * OreMines and Occurrences count in them, and the results are compared with what the generator
 * reports about its islands. Further tests pin the exact size, the variety of chunks, the
 * dependence on the seed and the crafted shapes. A Chunk's views point into the file's bytes, so
 * the savegame must outlive its chunks.
 */
#include "savegen/savegame_generator.h"

#include <gtest/gtest.h>

#include <cstring>

#include "savegen/chunks.h"

using namespace savegame_format;

namespace {

struct Chunk {
  std::string name;  // up to the first zero
  std::string_view field;
  std::string_view content;
};

// Puts four bytes together in little-endian order, highest first: the bytes 61 09 00 00 (hex) give
// 0x961, which is 2401. The caller must make sure that four bytes are there from position on.
uint32_t Uint32At(std::string_view bytes, size_t position) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[position + i]);
  return value;
}

// Follows the chain of chunks from the start, which the analysis never does: an independent
// view of what the generator wrote.
std::vector<Chunk> ChunkChain(std::string_view file) {
  std::vector<Chunk> chunks;
  size_t position = 0;
  while (position + kHeader <= file.size()) {
    std::string_view field = file.substr(position, kNameField);
    uint32_t length = Uint32At(file, position + kNameField);
    // A length that runs past the end stops the walk. position then falls short of the file's size
    // and the expectation below fails, where substr alone would have cut the chunk silently.
    if (position + kHeader + length > file.size()) break;
    chunks.push_back({std::string(field.substr(0, field.find('\0'))), field,
                      file.substr(position + kHeader, length)});
    position += kHeader + length;
  }
  EXPECT_EQ(position, file.size()) << "chunks must fill the file";
  return chunks;
}

int64_t OreMines(std::string_view records) {
  int64_t mines = 0;
  for (size_t i = 0; i + kRecord <= records.size(); i += kRecord) {
    // The id is the record's first two bytes; the mask drops the two position bytes read along
    // with it.
    uint32_t id = Uint32At(records, i) & 0xFFFF;
    mines += id == 2401 || id == 2403;
  }
  return mines;
}

size_t Occurrences(std::string_view file, std::string_view tag) {
  size_t count = 0;
  for (size_t at = file.find(tag); at != std::string_view::npos; at = file.find(tag, at + 1))
    ++count;
  return count;
}

}  // namespace

TEST(GenerateSavegame, HasExactlyTheTargetSize) {
  // Even below the 20 bytes of a header the generator writes one empty chunk, so 0 and 19 expect
  // 20; 21 leaves one byte of content.
  for (size_t size : {0u, 19u, 20u, 21u, 300u, 1000u, 4096u, 65537u, 1u << 20})
    EXPECT_EQ(GenerateSavegame(3, size).bytes.size(), std::max<size_t>(size, 20)) << size;
}

TEST(GenerateSavegame, IslandsHoldTheOreMinesItReports) {
  for (auto [seed, size] : std::initializer_list<std::pair<uint64_t, size_t>>{
           {1, 2048}, {2, 8192}, {3, 100000}, {4, 1 << 20}, {5, 3 << 20}}) {
    GeneratedSavegame game = GenerateSavegame(seed, size);
    std::vector<Chunk> chunks = ChunkChain(game.bytes);
    int64_t mines = 0;
    int islands = 0;
    ASSERT_EQ(game.eachIsland.size(), static_cast<size_t>(game.islands));
    // The last chunk is the closing filler, so stopping before it loses no island and keeps
    // chunks[i + 1] valid.
    for (size_t i = 0; i + 1 < chunks.size(); ++i) {
      if (chunks[i].name != "INSEL5") continue;
      const GeneratedIsland& island = game.eachIsland[islands++];
      EXPECT_EQ(chunks[i].content.size(), kIslandContent);
      std::string_view content = chunks[i].content;
      EXPECT_EQ(island.offset, static_cast<size_t>(content.data() - game.bytes.data() - kHeader));
      EXPECT_EQ(island.number, static_cast<uint8_t>(content[kIslandNumber]));
      EXPECT_EQ(island.width, static_cast<uint8_t>(content[kIslandWidth]));
      EXPECT_EQ(island.height, static_cast<uint8_t>(content[kIslandHeight]));
      EXPECT_EQ(island.x, Uint32At(content, kIslandX) & 0xFFFF);
      EXPECT_EQ(island.y, Uint32At(content, kIslandY) & 0xFFFF);
      EXPECT_LE(island.x + island.width, 500) << "inside the map";
      EXPECT_LE(island.y + island.height, 350) << "inside the map";
      // Every building stands on one of its island's tiles.
      for (size_t at = 0; at + kRecord <= chunks[i + 1].content.size(); at += kRecord) {
        std::string_view record = chunks[i + 1].content.substr(at, kRecord);
        EXPECT_LT(static_cast<uint8_t>(record[2]), island.width) << seed << " " << islands;
        EXPECT_LT(static_cast<uint8_t>(record[3]), island.height) << seed << " " << islands;
      }
      // The chunk right behind the island counts whatever its name, the next one only if it is an
      // "INSELHAUS"; a second "INSELHAUS" after that adds nothing to the reported mines.
      int64_t own = OreMines(chunks[i + 1].content);
      if (i + 2 < chunks.size() && chunks[i + 2].name == "INSELHAUS")
        own += OreMines(chunks[i + 2].content);
      EXPECT_EQ(own, int64_t{island.mines2401} + island.mines2403) << seed << " " << islands;
      mines += own;
    }
    EXPECT_EQ(islands, game.islands) << seed;
    EXPECT_GT(islands, 1) << seed;
    EXPECT_EQ(mines, game.oreMines) << seed;
    EXPECT_EQ(Occurrences(game.bytes, "INSEL5"), static_cast<size_t>(islands)) << "stray tag";
  }
}

TEST(GenerateSavegame, WritesWhatRealFilesHold) {
  GeneratedSavegame game = GenerateSavegame(9, 1 << 20);
  std::vector<Chunk> chunks = ChunkChain(game.bytes);
  size_t junkNames = 0, inselhausTwice = 0, recordsNamedInselhaus = 0;
  for (size_t i = 0; i < chunks.size(); ++i) {
    // Junk fills the name field from behind the first zero to its end, so a nonzero byte at either
    // end of that stretch shows it.
    junkNames += chunks[i].field.back() != '\0' || chunks[i].field[chunks[i].name.size() + 1];
    // A records chunk that is itself named "INSELHAUS" and has another behind it counts as a pair
    // too.
    if (i >= 2 && chunks[i].name == "INSELHAUS" && chunks[i - 1].name == "INSELHAUS")
      ++inselhausTwice;
    if (i >= 1 && chunks[i - 1].name == "INSEL5" && chunks[i].name == "INSELHAUS")
      ++recordsNamedInselhaus;
  }
  EXPECT_GT(junkNames, 10u);
  EXPECT_GT(inselhausTwice, 2u);
  EXPECT_GT(recordsNamedInselhaus, 2u);
  EXPECT_GT(game.oreMines, 100);
}

TEST(GenerateSavegame, SameSeedSameBytes) {
  EXPECT_EQ(GenerateSavegame(11, 50000).bytes, GenerateSavegame(11, 50000).bytes);
  EXPECT_NE(GenerateSavegame(11, 50000).bytes, GenerateSavegame(12, 50000).bytes);
}

TEST(CraftedSavegame, RepeatsItsShapeToTheSize) {
  struct Case {
    const char* name;
    const char* start;
  };
  // 1000 is no multiple of 6, 16 or 192, so three of the shapes must cut their last unit: 1000 = 5
  // * 192 + 40.
  for (const Case& c : std::initializer_list<Case>{{"tags8", "INSEL5xxINSEL5xx"},
                                                   {"tags6", "INSEL5INSEL5"},
                                                   {"mines", "INSEL5xx"},
                                                   {"inselhaus", "INSEL5xx"}}) {
    std::string file = CraftedSavegame(*CraftedShapeNamed(c.name), 1000);
    EXPECT_EQ(file.size(), 1000u);
    EXPECT_TRUE(file.starts_with(c.start)) << c.name;
  }
  EXPECT_FALSE(CraftedShapeNamed("other"));
}
