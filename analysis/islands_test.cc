#include "analysis/islands.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "analysis/plain_count.h"
#include "analysis/reference_walk.h"
#include "analysis/simd/fast_count.h"
#include "analysis/testing/test_bytes.h"
#include "platform/testing/guarded_bytes.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

using namespace std::string_literals;

namespace {

// A way to break a file down: the plain walk, or the vector kernels of one kept instruction
// set that this processor runs.
struct Path {
  std::string name;
  std::function<std::vector<IslandReport>(std::span<const uint8_t>, Indexing, size_t)> islandsOf;
};

std::vector<Path> EveryPathRun() {
  std::vector<Path> paths = {{"plain", [](auto file, Indexing indexing, size_t maxTiles) {
                                return IslandsOfPlain(file, indexing, maxTiles);
                              }}};
  for (Simd simd : kKeptSimd)
    if (Runs(simd))
      paths.push_back({SimdName(simd), [simd](auto file, Indexing indexing, size_t maxTiles) {
                         return IslandsOfWith(simd, file, indexing, maxTiles);
                       }});
  return paths;
}

// Each breakdown, under every way of indexing, must give the literal walk's islands, and so
// their sum the file's total; listing tiles too, the tiles of the first maxTiles mines the
// literal walk counted, each at its island's place.
void ExpectIslandsOfLiteralWalk(const std::string& file, const std::string& what,
                                size_t maxTiles = kMaxMineTiles) {
  std::vector<ReferenceIsland> literal = ReferenceIslands(Bytes(file), maxTiles);
  for (const Path& path : EveryPathRun())
    for (Indexing indexing : kEveryIndexing) {
      std::vector<IslandReport> islands = path.islandsOf(Bytes(file), indexing, 0);
      std::vector<IslandReport> withTiles = path.islandsOf(Bytes(file), indexing, maxTiles);
      ASSERT_EQ(islands.size(), literal.size()) << what << ", " << path.name;
      ASSERT_EQ(withTiles.size(), literal.size()) << what << ", " << path.name;
      for (size_t i = 0; i < islands.size(); ++i) {
        ASSERT_TRUE(SameIsland(islands[i], literal[i]))
            << what << ", " << path.name << ", island " << i << " at " << literal[i].offset
            << ", indexing " << int(indexing);
        ASSERT_TRUE(islands[i].mineTiles.empty()) << what << ", island " << i;
        ASSERT_TRUE(SameIsland(withTiles[i], literal[i])) << what << ", island " << i;
        ASSERT_EQ(withTiles[i].mineTiles, ReferenceTiles(literal[i]))
            << what << ", " << path.name << ", island " << i << " at " << literal[i].offset
            << ", indexing " << int(indexing) << ", at most " << maxTiles << " tiles";
      }
    }
}

// The tiles listed and those left out of a report: together, the count.
std::pair<int64_t, int64_t> TilesListedAndLeftOut(const SavegameReport& report) {
  int64_t listed = 0;
  for (const IslandReport& island : *report.islands)
    listed += static_cast<int64_t>(island.mineTiles.size());
  return {listed, report.mineTilesLeftOut};
}

}  // namespace

TEST(IslandsOf, ReadsTheContentFieldsTheFileHolds) {
  std::string island = Island({2401, 2403, 2403}, {2401});
  island.replace(20, 8, "\x07\x2A\x11\x80\x34\x12\xFF\x01"s);  // 7, 42 by 17, at (0x1234, 0x1FF)
  std::vector<IslandReport> islands = IslandsOf(Bytes("ab" + island));
  ASSERT_EQ(islands.size(), 1u);
  EXPECT_EQ(islands[0], (IslandReport{2, 7, 42, 17, 0x1234, 0x1FF, 2, 2, false, {}}));
  // Cut behind the tag's first byte plus 20, 21, ...: each field vanishes when it no longer
  // fits whole, and the walk is cut.
  struct Case {
    size_t size;
    IslandReport island;
  };
  for (const Case& c :
       std::initializer_list<Case>{{6, {0, {}, {}, {}, {}, {}, 0, 0, true, {}}},
                                   {21, {0, 7, {}, {}, {}, {}, 0, 0, true, {}}},
                                   {23, {0, 7, 42, 17, {}, {}, 0, 0, true, {}}},
                                   {25, {0, 7, 42, 17, {}, {}, 0, 0, true, {}}},
                                   {26, {0, 7, 42, 17, 0x1234, {}, 0, 0, true, {}}},
                                   {28, {0, 7, 42, 17, 0x1234, 0x1FF, 0, 0, true, {}}},
                                   {164, {0, 7, 42, 17, 0x1234, 0x1FF, 1, 0, true, {}}}}) {
    std::vector<IslandReport> cut = IslandsOf(Bytes(island.substr(0, c.size)));
    ASSERT_EQ(cut.size(), 1u) << c.size;
    EXPECT_EQ(cut[0], c.island) << c.size;
  }
}

TEST(IslandsOf, CountsEachIslandApartInFileOrder) {
  // The second island lies inside the first one's records: both walks count its "INSELHAUS"
  // records, whose places suit the first walk's steps too, each for itself.
  std::string inner = Island({2403}, {2401, 2401});
  std::string outer = Island({});
  outer = WithUint32(outer, 152, static_cast<uint32_t>(inner.size())) + inner;
  std::vector<IslandReport> islands = IslandsOf(Bytes(outer + Island({2401})));
  ASSERT_EQ(islands.size(), 3u);
  EXPECT_EQ(islands[0].offset, 0u);
  EXPECT_EQ(islands[1].offset, 156u);
  EXPECT_EQ((std::pair{islands[0].mines2401, islands[0].mines2403}), (std::pair{2, 0}));
  EXPECT_EQ((std::pair{islands[1].mines2401, islands[1].mines2403}), (std::pair{2, 1}));
  EXPECT_EQ((std::pair{islands[2].mines2401, islands[2].mines2403}), (std::pair{1, 0}));
  ExpectIslandsOfLiteralWalk(outer + Island({2401}), "island inside another");
}

TEST(IslandsOf, AgreesWithTheLiteralWalkOnHostileAndCraftedBytes) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 600; ++i) {
    size_t size = i < 400 ? random() % 600 : random() % 20000;
    // Some with a budget of tiles so small that walks run out of it halfway.
    ExpectIslandsOfLiteralWalk(HostileBytes(random, size), "input " + std::to_string(i),
                               i % 3 ? kMaxMineTiles : i % 7);
    if (HasFatalFailure()) return;
  }
  for (auto shape : {CraftedShape::kTagsEvery8, CraftedShape::kTagsBackToBack,
                     CraftedShape::kMinesUnderTags, CraftedShape::kInselhausChains})
    for (size_t size : {100u, 1000u, 30001u})
      ExpectIslandsOfLiteralWalk(CraftedSavegame(shape, size),
                                 "shape " + std::to_string(int(shape)));
}

TEST(IslandsOf, PlacesEachMineAtItsIslandsPlaceAndItsRecordsBytes2And3) {
  std::string island = Island({2401, 2403, 2402}, {2403});
  island.replace(24, 4, "\x64\x00\x32\x00"s);  // at (100, 50)
  for (auto [record, bytes] :
       {std::pair{156, "\x03\x04"s}, {164, "\xFA\xFF"s}, {172, "\x01\x01"s}, {200, "\x00\x09"s}})
    island.replace(record + 2, 2, bytes);
  std::vector<IslandReport> islands = IslandsOf(Bytes(island), Indexing::kAsNeeded, 10);
  ASSERT_EQ(islands.size(), 1u);
  EXPECT_EQ(islands[0].mineTiles,
            (std::vector<MineTile>{{2401, 103, 54}, {2403, 350, 305}, {2403, 100, 59}}));
}

TEST(IslandsOf, StaysLinearWhereIslandsOverlap) {
  // Walked one by one these would take hours; their sum must still be the total.
  for (auto shape : {CraftedShape::kTagsEvery8, CraftedShape::kTagsBackToBack,
                     CraftedShape::kMinesUnderTags, CraftedShape::kInselhausChains}) {
    std::string file = CraftedSavegame(shape, 2 << 20);
    EXPECT_EQ(OreMinesOf(IslandsOf(Bytes(file))), CountOreMinesPlain(Bytes(file))) << int(shape);
    // Listing tiles too: at most the bound, the rest left out, the first ones the literal
    // walk's first ones.
    SavegameReport report = AnalyseSavegameBytes(Bytes(file), {.mineTiles = true});
    auto [listed, leftOut] = TilesListedAndLeftOut(report);
    EXPECT_EQ(listed + leftOut, *report.oreMines) << int(shape);
    EXPECT_EQ(listed, std::min<int64_t>(*report.oreMines, kMaxMineTiles)) << int(shape);
    if (shape == CraftedShape::kMinesUnderTags) {
      EXPECT_GT(leftOut, int64_t{1} << 30);
    }
  }
}

TEST(IslandsOf, GivesTheIslandsTheGeneratorWrote) {
  for (auto [seed, size] :
       std::initializer_list<std::pair<uint64_t, size_t>>{{1, 3000}, {2, 70000}, {3, 1 << 20}}) {
    GeneratedSavegame game = GenerateSavegame(seed, size);
    std::vector<IslandReport> islands = IslandsOf(Bytes(game.bytes));
    ASSERT_EQ(islands.size(), game.eachIsland.size()) << seed;
    for (size_t i = 0; i < islands.size(); ++i) {
      const GeneratedIsland& w = game.eachIsland[i];
      EXPECT_EQ(islands[i], (IslandReport{w.offset,
                                          w.number,
                                          w.width,
                                          w.height,
                                          w.x,
                                          w.y,
                                          w.mines2401,
                                          w.mines2403,
                                          false,
                                          {}}))
          << seed << ", island " << i;
    }
    EXPECT_EQ(OreMinesOf(islands), game.oreMines) << seed;
    if (size < 100000) ExpectIslandsOfLiteralWalk(game.bytes, "seed " + std::to_string(seed));
    SavegameReport report = AnalyseSavegameBytes(Bytes(game.bytes), {.mineTiles = true});
    EXPECT_EQ(TilesListedAndLeftOut(report), (std::pair<int64_t, int64_t>{game.oreMines, 0}));
  }
}

// The vector breakdown against the plain one where the literal walk is too slow to hold either
// against: crafted shapes of a megabyte, whose walks overlap and turn to the indexes halfway,
// as well as small ones, and walks that the file's end cuts at every byte. Islands, fields,
// counters, cut walks and tiles must all be the same, whatever the tile budget and the
// indexing, and the vector walk reads nothing before or behind the file.
TEST(IslandsOfWith, GivesThePlainBreakdown) {
  struct Case {
    std::string what;
    std::string file;
    bool large = false;
  };
  std::vector<Case> cases;
  for (auto [shape, name] : {std::pair{CraftedShape::kTagsEvery8, "tags8"},
                             {CraftedShape::kTagsBackToBack, "tags6"},
                             {CraftedShape::kMinesUnderTags, "mines"},
                             {CraftedShape::kInselhausChains, "inselhaus"}}) {
    for (size_t size : {100u, 4095u, 30001u})
      cases.push_back({name + (" of " + std::to_string(size)), CraftedSavegame(shape, size)});
    cases.push_back({name + " of 1 MiB"s, CraftedSavegame(shape, 1 << 20), true});
  }
  std::vector<uint16_t> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(i % 3 ? 2401 : i % 5 ? 2403 : 2402);
  std::string island = Island(ids, {2403, 2401, 2401});
  std::string pastTheEnd = WithUint32(island, 152, 0xFFFFFFF8);
  std::string inselhausPastTheEnd = WithUint32(island, 156 + 8 * ids.size() + 16, 0xFFFFFFF8);
  std::string inner = Island({2403}, {2401, 2401});
  std::string outer = WithUint32(Island({}), 152, static_cast<uint32_t>(inner.size())) + inner;
  for (size_t cut = 0; cut <= island.size(); ++cut) {
    cases.push_back({"island cut at " + std::to_string(cut), island.substr(0, cut)});
    cases.push_back(
        {"records past the end, cut at " + std::to_string(cut), "x" + pastTheEnd.substr(0, cut)});
    cases.push_back({"INSELHAUS past the end, cut at " + std::to_string(cut),
                     inselhausPastTheEnd.substr(0, cut) + island});
  }
  cases.push_back({"island inside another", outer + island});
  std::string generated = GenerateSavegame(2, 70000).bytes;
  for (size_t cut = 1000; cut < generated.size(); cut += 6907)
    cases.push_back({"generated savegame cut at " + std::to_string(cut), generated.substr(0, cut)});

  for (Simd simd : kKeptSimd) {
    if (!Runs(simd)) continue;
    for (const Case& c : cases) {
      for (Indexing indexing : kEveryIndexing) {
        if (c.large && indexing == Indexing::kNever) continue;  // hours, by either walk
        for (size_t maxTiles : {size_t{0}, size_t{3}, kMaxMineTiles}) {
          std::vector<IslandReport> plain = IslandsOfPlain(Bytes(c.file), indexing, maxTiles);
          std::vector<IslandReport> fast = IslandsOfWith(simd, Bytes(c.file), indexing, maxTiles);
          ASSERT_EQ(fast.size(), plain.size()) << c.what << ", " << SimdName(simd);
          for (size_t i = 0; i < plain.size(); ++i)
            ASSERT_TRUE(fast[i] == plain[i])
                << c.what << ", " << SimdName(simd) << ", island " << i << ", indexing "
                << int(indexing) << ", at most " << maxTiles << " tiles";
        }
      }
      if (c.large) continue;
      std::vector<IslandReport> plain = IslandsOfPlain(Bytes(c.file), Indexing::kAsNeeded, 100);
      for (auto side : {GuardedBytes::Side::kBefore, GuardedBytes::Side::kAfter}) {
        GuardedBytes placed(c.file, side);
        ASSERT_TRUE(IslandsOfWith(simd, placed.Bytes(), Indexing::kAsNeeded, 100) == plain)
            << c.what << ", " << SimdName(simd) << ", guarded " << int(side);
      }
    }
  }
}
