/*
 * Holds each way of counting ore mines, the plain walk and the vector kernels, against totals
 * worked out by hand, totals known from the generator, and a literal reference walk. A test
 * written with TEST_P runs once for each Path, and the fixture's Count sends the file to that
 * path's counter. Many tests also go through the ways of indexing, since a switch from reading
 * records to an index must not change a total. The crafted files aim at overlapping islands,
 * shared runs and fields cut by the file's end.
 */
#include "analysis/plain_count.h"
#include "analysis/simd/fast_count.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>

#include "analysis/reference_walk.h"
#include "analysis/testing/test_bytes.h"
#include "platform/testing/guarded_bytes.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

using namespace std::string_literals;

namespace {

// A way to count: the plain walk, or the vector kernels of one kept instruction set.
struct Path {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string name;
  // Empty for the plain walk.
  std::optional<Simd> simd;
};

// Lists the kept sets whether or not this processor runs them, so that those it lacks show up as
// skipped tests instead of vanishing.
std::vector<Path> EveryPath() {
  std::vector<Path> paths = {{"plain", std::nullopt}};
  for (Simd simd : kKeptSimd) paths.push_back({SimdName(simd), simd});
  return paths;
}

// Says once, at the start of the run, which ways to count this processor lets the tests run.
class PathsOfThisRun : public testing::Environment {
 public:
  void SetUp() override {
    std::string ran = "plain", notRun;
    // Each name is added with a space before it, to whichever of the two lists the processor
    // decides; the format below therefore has no space before the second list.
    for (Simd simd : kKeptSimd) (Runs(simd) ? ran : notRun) += std::string(" ") + SimdName(simd);
    std::printf("Counting paths run: %s; not run on this processor:%s\n", ran.c_str(),
                notRun.empty() ? " none" : notRun.c_str());
  }
};
// Registered while globals are initialised, since an environment must be known before the tests
// start. GoogleTest owns the object and deletes it.
testing::Environment* const kPathsOfThisRun = testing::AddGlobalTestEnvironment(new PathsOfThisRun);

// Every test below runs once for each path; a set this processor cannot run is skipped by name.
class CountOreMinesTest : public testing::TestWithParam<Path> {
 protected:
  // A skip in SetUp keeps the test body from running, so no kernel is called whose instructions
  // the processor does not know.
  void SetUp() override {
    if (GetParam().simd && !Runs(*GetParam().simd))
      GTEST_SKIP() << GetParam().name << " not run: this processor lacks the instruction set";
  }

  int64_t Count(std::span<const uint8_t> file, Indexing indexing = Indexing::kAsNeeded) const {
    if (!GetParam().simd) return CountOreMinesPlain(file, indexing);
    return CountOreMinesWith(*GetParam().simd, file, indexing);
  }
  int64_t Count(const std::string& file, Indexing indexing = Indexing::kAsNeeded) const {
    return Count(Bytes(file), indexing);
  }

  // Every way of indexing must give the literal walk's total.
  void ExpectSameAsLiteralWalk(const std::string& file, const std::string& what) const {
    // The literal total is worked out once and serves every indexing. A failed ASSERT leaves only
    // this helper, not the test that called it, so a long loop has to ask HasFatalFailure itself.
    int64_t literal = ReferenceOreMines(Bytes(file));
    for (Indexing indexing : kEveryIndexing)
      ASSERT_EQ(Count(file, indexing), literal) << what << ", indexing " << int(indexing);
  }
};

std::string Chunk(std::string_view name, const std::string& content, std::string_view junk = {}) {
  std::string chunk;
  AppendChunk(chunk, name, content, junk);
  return chunk;
}

}  // namespace

TEST(ForEachTag, FindsEveryTagInIncreasingOrder) {
  // The second tag takes bytes 294 to 299, the last place where a whole tag fits in 300 bytes.
  std::string far(300, 'x');
  far.replace(130, 6, "INSEL5").replace(294, 6, "INSEL5");
  struct Case {
    std::string file;
    std::vector<size_t> tags;
  };
  // Near misses stand beside real tags: a tag cut by the end, lower case, a space before the 5. In
  // IINSEL5INSEL5 a false start must not hide the tag at 1, and the next one follows directly at
  // 7.
  for (const Case& c : std::initializer_list<Case>{{"", {}},
                                                   {"INSEL5", {0}},
                                                   {"xINSEL5", {1}},
                                                   {"INSEL", {}},
                                                   {"xxxxINSEL", {}},
                                                   {"insel5", {}},
                                                   {"INSEL 5", {}},
                                                   {"INSEL55", {0}},
                                                   {"IINSEL5INSEL5", {1, 7}},
                                                   {"INSELHAUS", {}},
                                                   {far, {130, 294}}}) {
    std::vector<size_t> tags;
    ForEachTag(Bytes(c.file), [&](size_t tag) { tags.push_back(tag); });
    EXPECT_EQ(tags, c.tags) << c.file;
  }
}

TEST_P(CountOreMinesTest, FollowsTheIslandLayout) {
  std::string island = Island({2401, 2403, 2403, 2402}, {2401});
  // The length field at 152 says 12, which is one record of 8 bytes, so the walk looks for the
  // next name at 164. It finds abcd there, the INSELHAUS chunk being at 168, and its 2403 is not
  // counted.
  std::string oneRecordOf12 =
      WithUint32(Island({2401}), 152, 12) + "abcd" + Chunk("INSELHAUS", BuildingRecords({2403}));
  struct Case {
    const char* what;
    std::string file;
    int64_t mines;
  };
  // In an island at 0 the length field is at 152 and the records start at 156. Cut to 171 bytes,
  // the second record, 164 to 171, lacks its last byte, so one counts; cut to 155, the length
  // field itself is incomplete and nothing counts. A length of 40 at 16 changes nothing, as the
  // walk steps over 116 bytes whatever that field says.
  for (const Case& c : std::initializer_list<Case>{
           {"empty file", "", 0},
           {"no tag", "no island in here", 0},
           {"both chunks count", island, 4},
           {"tag not at the start", "xyz" + island, 4},
           {"tag ending the file", "xyzINSEL5", 0},
           {"two islands add up", Island({2401}) + Island({2403, 2403}), 3},
           {"61 09 is 2401, 09 61 is not", Island({2401, 0x6109, 0x0962}), 1},
           {"empty first chunk", Island({}, {2401, 2403}), 2},
           {"length 12 gives one record", oneRecordOf12, 1},
           {"lower case name", Island({2401}) + Chunk("inselhaus", BuildingRecords({2401})), 1},
           {"tenth letter", Island({2401}) + Chunk("INSELHAUSX", BuildingRecords({2401})), 1},
           {"junk behind the zero",
            Island({2401}) + Chunk("INSELHAUS", BuildingRecords({2401}), "junk"), 2},
           {"first chunk named INSELHAUS", Island({2401}, {2403}, "INSELHAUS"), 2},
           {"second INSELHAUS",
            Island({2401}, {2401}) + Chunk("INSELHAUS", BuildingRecords({2403})), 2},
           {"island length not 116", WithUint32(Island({2401, 2403}), 16, 40), 2},
           {"length past the end", WithUint32(Island({2401, 2401}), 152, 0xFFFFFFF8), 2},
           {"record cut by the end", Island({2401, 2401}).substr(0, 171), 1},
           {"length field cut by the end", Island({2401}).substr(0, 155), 0}}) {
    for (Indexing indexing : kEveryIndexing)
      EXPECT_EQ(Count(c.file, indexing), c.mines) << c.what << ", indexing " << int(indexing);
    // The reference is held to the same hand-made totals, because other tests rely on it alone.
    EXPECT_EQ(ReferenceOreMines(Bytes(c.file)), c.mines) << c.what << ", literal walk";
  }
}

TEST_P(CountOreMinesTest, CountsRunsThatShareTheirStartOnceForEachIsland) {
  // Two islands whose records chunks end at the same "INSELHAUS", which runs past the end.
  std::string file(232, '\0');
  // Tags at 0 and 16 put the length fields at 152 and 168 and the records at 156 and 172, so
  // lengths of 32 and 16 both lead to 188.
  file.replace(0, 6, "INSEL5").replace(16, 6, "INSEL5");
  file = WithUint32(WithUint32(file, 152, 32), 168, 16);  // both end at 188
  file.replace(188, 10, "INSELHAUS\0"s);
  // The length claims far more than the three records from 208 to the end at 232. All three are
  // mines and both islands reach them, which gives 6.
  file = WithUint32(file, 204, 0xFFFFFFF8);
  file.replace(208, 24, BuildingRecords({2401, 2403, 2401}));
  ExpectSameAsLiteralWalk(file, "shared start");
  EXPECT_EQ(Count(file), 6);

  // Tags dense enough to be taken in bulk, one of whose records start where those of an
  // earlier island's "INSELHAUS", running past the end, start too; at every place in a block.
  for (size_t shared = 1800; shared < 1800 + 6 * 16; shared += 6) {
    std::string dense = CraftedSavegame(CraftedShape::kTagsBackToBack, 4000);
    // The name goes where the shared tag's own records chunk has its name field, so both use the
    // length field at shared + 152 and the records at shared + 156. The remainder places the
    // earlier tag a whole number of records before the name: for shared 1800 the name is at 1936,
    // the earlier tag at 12, and its length 1768 is 221 records.
    size_t inselhaus = shared + 136, earlier = 8 + (inselhaus - 156) % 8;
    dense.replace(earlier, 6, "INSEL5");
    dense = WithUint32(dense, earlier + 152, static_cast<uint32_t>(inselhaus - earlier - 156));
    dense.replace(inselhaus, 10, "INSELHAUS\0"s);
    dense = WithUint32(dense, inselhaus + 16, 0xFFFFFFF8);
    // One mine in every eighth record of the shared run.
    for (size_t at = shared + 156; at + 8 <= dense.size(); at += 64)
      dense.replace(at, 2, "\x61\x09");
    ExpectSameAsLiteralWalk(dense, "start shared with tag " + std::to_string(shared));
    // Keeps the comparison from passing merely because both totals are 0.
    ASSERT_GT(ReferenceOreMines(Bytes(dense)), 0);
  }
}

TEST_P(CountOreMinesTest, TellsLongLengthsByTheirTopByteOnly) {
  // Tags every 16 bytes with length fields of 64 KiB: the runs of most end inside the file.
  std::string unit(16, 'x');
  // The length bytes 00 00 01 00 are 65536, so the top byte is 0 although the run has 8192
  // records. Records start 12 bytes into a unit, where the mine id is, and every other one is a
  // mine: a run that fits in the file counts 4096.
  unit.replace(0, 6, "INSEL5").replace(8, 4, "\0\0\x01\0"s).replace(12, 2, "\x61\x09");
  std::string file;
  while (file.size() < 200000) file += unit;
  ExpectSameAsLiteralWalk(file, "long lengths");
}

TEST_P(CountOreMinesTest, CountsOnlyRecordsWhollyInsideTheFile) {
  std::vector<uint16_t> mines(24, 2401);
  // The length claims more records than any cut leaves, so the file's end alone decides how many
  // count.
  std::string island = WithUint32(Island(mines), 152, 0xFFFFFFF8);
  // Every length modulo 64, and every place of the records modulo 8.
  for (size_t before = 0; before < 8; ++before)
    for (size_t size = 150; size <= island.size(); ++size) {
      std::string file = std::string(before, 'x') + island.substr(0, size);
      // Below 156 the unsigned difference would wrap round, hence the separate case. A size of 171
      // leaves 15 bytes of records, which is one whole record.
      int64_t inside = size < 156 ? 0 : static_cast<int64_t>((size - 156) / 8);
      for (Indexing indexing : kEveryIndexing)
        ASSERT_EQ(Count(file, indexing), inside) << before << "+" << size << " " << int(indexing);
      ASSERT_EQ(ReferenceOreMines(Bytes(file)), inside) << before << "+" << size;
    }
}

TEST_P(CountOreMinesTest, AgreesWithTheLiteralWalkOnHostileBytes) {
  // A fixed seed gives the same inputs in every run, so the number in a failure message leads back
  // to its file.
  std::mt19937_64 random(5);
  for (int i = 0; i < 1500; ++i) {
    // Many short inputs put the file's end close to the fields; the last 500 may be long enough
    // for many overlapping runs.
    size_t size = i < 1000 ? random() % 600 : random() % 20000;
    std::string file = HostileBytes(random, size);
    ExpectSameAsLiteralWalk(file, "input " + std::to_string(i));
    // Stops at the first input that differs, as the helper's ASSERT does not end this loop.
    if (HasFatalFailure()) return;
  }
}

TEST_P(CountOreMinesTest, AgreesWithTheLiteralWalkOnCraftedFiles) {
  for (auto shape : {CraftedShape::kTagsEvery8, CraftedShape::kTagsBackToBack,
                     CraftedShape::kMinesUnderTags, CraftedShape::kInselhausChains})
    for (size_t size : {100u, 1000u, 30001u}) {
      // At 100 bytes no island reaches its length field, so that size must give 0 for every shape.
      std::string file = CraftedSavegame(shape, size);
      ExpectSameAsLiteralWalk(file, "shape " + std::to_string(int(shape)));
    }
}

TEST_P(CountOreMinesTest, ReadsNothingBeforeOrBehindTheFile) {
  std::mt19937_64 random(9);
  std::vector<std::string> files;
  for (auto shape : {CraftedShape::kTagsEvery8, CraftedShape::kTagsBackToBack,
                     CraftedShape::kMinesUnderTags, CraftedShape::kInselhausChains})
    for (size_t size : {200u, 4095u, 4096u, 4097u, 20031u})
      files.push_back(CraftedSavegame(shape, size));
  for (int i = 0; i < 200; ++i) files.push_back(HostileBytes(random, random() % 3000));
  for (const std::string& file : files) {
    int64_t literal = ReferenceOreMines(Bytes(file));
    // A matching total alone would not show a stray read, so each file is counted with the guard
    // on either side of it.
    for (auto side : {GuardedBytes::Side::kBefore, GuardedBytes::Side::kAfter}) {
      GuardedBytes placed(file, side);
      for (Indexing indexing : kEveryIndexing)
        ASSERT_EQ(Count(placed.Bytes(), indexing), literal) << int(side) << " " << int(indexing);
    }
  }
}

TEST_P(CountOreMinesTest, FindsTheMinesOfGeneratedSavegames) {
  for (auto [seed, size] :
       std::initializer_list<std::pair<uint64_t, size_t>>{{1, 3000}, {2, 70000}, {3, 1 << 20}}) {
    GeneratedSavegame game = GenerateSavegame(seed, size);
    EXPECT_EQ(Count(game.bytes), game.oreMines) << seed;
    // The literal walk checks the two smaller files only; the largest is held against the
    // generator's own count.
    if (size < 100000) ExpectSameAsLiteralWalk(game.bytes, "seed " + std::to_string(seed));
  }
}

TEST(CountOreMinesPlain, CountsGeneratedSavegamesWithoutPrefixSums) {
  for (uint64_t seed : {1, 2, 3}) {
    GeneratedSavegame game = GenerateSavegame(seed, 1 << 20);
    // The counter is made here rather than inside the count, so that it can be asked afterwards
    // whether it built its index.
    PlainRecordCounter counter(Bytes(game.bytes));
    EXPECT_EQ(CountOreMinesPlain(counter), game.oreMines) << seed;
    // By default the index comes once the records read outnumber those of the file. Islands that
    // do not overlap read no record twice and so stay below that.
    EXPECT_FALSE(counter.Indexed()) << "a real savegame's islands do not overlap";
  }
}

TEST_P(CountOreMinesTest, KeepsTotalsBeyondThirtyTwoBits) {
  const size_t size = 2 << 20;
  std::string file = CraftedSavegame(CraftedShape::kMinesUnderTags, size);
  // A tag every 16 bytes, each walk running to the end with an ore mine every other record.
  int64_t expected = 0;
  // The formula stands in for the literal walk. For tag 0, 262124 records fit and half of them are
  // mines, 131062; each later tag has one fewer, which adds up to about 8.6 billion.
  for (size_t tag = 0; tag + 156 <= size; tag += 16) expected += ((size - tag - 156) / 8 + 1) / 2;
  ASSERT_GT(expected, INT32_MAX);
  EXPECT_EQ(Count(file), expected);
  // Indexing::kNever is not tried here: it would read about 17 billion records one by one.
  EXPECT_EQ(Count(file, Indexing::kAtOnce), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPath, CountOreMinesTest, testing::ValuesIn(EveryPath()),
                         [](const testing::TestParamInfo<Path>& path) { return path.param.name; });
