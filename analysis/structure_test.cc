/*
 * Checks StructureOf against hand-made files with known answers, generated savegames that must
 * come out whole, each proper prefix of one savegame, and random bytes that should rarely pass for
 * one. Expected results are full SavegameStructure values, so a cut's offset is compared along
 * with its kind. Files are built as strings and passed in through Bytes.
 */
#include "analysis/structure.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/testing/test_bytes.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

using namespace std::string_literals;

namespace {

constexpr SavegameStructure kWhole{ChunkStructure::kWhole, 0};
constexpr SavegameStructure kNone{ChunkStructure::kNone, 0};
SavegameStructure CutAt(uint64_t at) { return {ChunkStructure::kCut, at}; }

std::string Chunk(std::string_view name, std::string_view content, std::string_view junk = {}) {
  std::string file;
  AppendChunk(file, name, content, junk);
  return file;
}

}  // namespace

TEST(StructureOf, WalksHandMadeChunks) {
  const std::string first = Chunk("SZENARIO", "abc");
  struct Case {
    const char* what;
    std::string file;
    SavegameStructure want;
  };
  // The s suffix keeps zeros inside a literal, which would otherwise end at the first one.
  // SZENARIO with abc takes 20 + 3 = 23 bytes, so writing 4 into its length at offset 16 asks for
  // 24 and gives a cut at 0. Only the first name is checked, so 20 zeros behind a whole run still
  // count as a chunk.
  for (const Case& c : std::initializer_list<Case>{
           {"empty", "", kNone},
           {"one empty chunk", Chunk("KARTE", ""), kWhole},
           {"chunks with junk behind the names", first + Chunk("INSEL5", "xy", "JUNK 12"), kWhole},
           {"a name of fifteen letters", Chunk("ABCDEFGHIJKLMNO", "z"), kWhole},
           {"a name filling its field", "ABCDEFGHIJKLMNOP\0\0\0\0"s, kNone},
           {"a name without its zero", "SZENARIO", CutAt(0)},
           {"one printable byte", "S", CutAt(0)},
           {"a name and its zero only", "SZENARIO\0"s, CutAt(0)},
           {"a zero first", "\0SZENARIO\0\0\0\0\0\0\0\0\0\0\0"s, kNone},
           {"a control byte in the name", "SZEN\tRIO\0\0\0\0\0\0\0\0\0\0\0\0"s, kNone},
           {"a byte above the printable ones", "SZEN\x80RIO\0"s, kNone},
           {"text with no chunk at all", "nothing to count here, only words", kNone},
           {"the second header cut inside", first + "KARTE\0\0"s, CutAt(first.size())},
           {"the first length claiming one byte too many",
            WithUint32(Chunk("SZENARIO", "abc"), 16, 4), CutAt(0)},
           {"the second length claiming all there is",
            first + WithUint32(Chunk("KARTE", "abc"), 16, 0xFFFFFFFF), CutAt(first.size())},
           {"fewer than 20 bytes behind a whole run", first + "TIMER\0"s, CutAt(first.size())},
           {"20 zeros behind a whole run: an empty chunk with no name", first + std::string(20, 0),
            kWhole}}) {
    EXPECT_EQ(StructureOf(Bytes(c.file)), c.want) << c.what;
  }
}

TEST(StructureOf, FindsEveryGeneratedSavegameWhole) {
  // Size 0 must also yield at least one chunk, since an empty file would be kNone.
  for (size_t size : {0, 10, 20, 3000, 70000, 1 << 20, 4 << 20})
    for (uint64_t seed : {1, 2, 3})
      EXPECT_EQ(StructureOf(Bytes(GenerateSavegame(seed, size).bytes)), kWhole) << size << seed;
}

// A prefix is whole exactly where one of the generator's chunks ends, and a name field begins
// there; any other prefix is cut at the last such end before its own.
TEST(StructureOf, CutsEveryPrefixOfASavegameAtItsLastWholeChunk) {
  std::string game = GenerateSavegame(5, 20000).bytes;
  // Stays 0 until the first chunk is complete, so shorter prefixes must be cut at 0.
  size_t lastEnd = 0;
  int wholes = 0;
  for (size_t size = 1; size < game.size(); ++size) {
    SavegameStructure structure = StructureOf(Bytes(game.substr(0, size)));
    if (structure == kWhole) {
      ++wholes;
      ASSERT_NE(StructureOf(Bytes(game.substr(size))), kNone)
          << "no name begins behind the whole prefix of " << size;
      lastEnd = size;
    } else {
      ASSERT_EQ(structure, CutAt(lastEnd)) << size;
    }
  }
  // Without this, a savegame of one chunk would pass with the whole branch never reached.
  EXPECT_GT(wholes, 10);
  // The casts stop bytes from 0x80 up being sign-extended where char is signed. The length's top
  // byte is left out, so this holds below 1 << 24.
  uint32_t firstLength = static_cast<uint8_t>(game[16]) | static_cast<uint8_t>(game[17]) << 8 |
                         static_cast<uint8_t>(game[18]) << 16;
  for (size_t size : {size_t{1}, size_t{19}, size_t{20}, size_t{20} + firstLength - 1})
    EXPECT_EQ(StructureOf(Bytes(game.substr(0, size))), CutAt(0)) << size;
  EXPECT_EQ(StructureOf(Bytes(game.substr(0, 20 + firstLength + 1))), CutAt(20 + firstLength));
}

// Random bytes begin with printable text and a zero about once in 400 files; those few walk on.
TEST(StructureOf, FindsNoSavegameInRandomBytes) {
  std::mt19937_64 random(19);
  int savegames = 0, files = 0;
  for (size_t size : {15, 16, 17, 100, 4096, 100000}) {
    for (int i = 0; i < 50; ++i, ++files) {
      std::string file(size, 0);
      for (char& byte : file) byte = static_cast<char>(random());
      savegames += StructureOf(Bytes(file)) != kNone;
    }
  }
  // At about one in 400, 300 files give fewer than one on average; the fixed seed makes the count
  // repeatable.
  EXPECT_LE(savegames, 3) << "of " << files;
}
