/*
 * Compares the kernels of each kept instruction set with answers found the simple way: a string
 * search for tags, a record-by-record count, or plain arithmetic. The kernel set comes from the
 * test parameter, and SetUp asks whether the processor runs it before a test body touches it.
 * Inputs are fixed patterns or come from generators with fixed seeds, so a failure repeats. They
 * are crowded with tags, ids and near misses, at sizes around the vector widths, where a loop
 * hands over to its remainder.
 */
#include "analysis/simd/kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "analysis/simd/fast_count.h"
#include "analysis/simd/scan.h"

namespace {

// The candidates from position 64 on, found in a copy that begins on a 64-byte boundary, as
// the scan hands the kernels only aligned blocks.
std::vector<size_t> Candidates(const Kernels& kernels, const std::string& bytes) {
  std::vector<size_t> positions;
  // Aligned new, not aligned_alloc: the Windows C runtime has no aligned_alloc.
  auto release = [](uint8_t* block) { ::operator delete[](block, std::align_val_t{64}); };
  // The room is rounded up past the size to whole 64-byte blocks, 128 bytes for 70, so that
  // loading the last block whole stays inside it, and an empty input still has a block.
  std::unique_ptr<uint8_t[], decltype(release)> aligned(
      static_cast<uint8_t*>(::operator new[](bytes.size() / 64 * 64 + 64, std::align_val_t{64})),
      release);
  std::memcpy(aligned.get(), bytes.data(), bytes.size());
  size_t block = 64;
  while (uint64_t candidates = kernels.nextTagCandidates(aligned.get(), bytes.size(), block)) {
    for (size_t i = 0; i < 64; ++i)
      if (candidates >> i & 1) positions.push_back(block - kWindowLead + i);
    // The kernel leaves block at the window it found; without this step it would return the same
    // window for ever.
    block += 64;
  }
  return positions;
}

std::vector<size_t> TagsFrom(size_t from, const std::string& bytes) {
  std::vector<size_t> tags;
  for (size_t at = bytes.find("INSEL5", from); at != std::string::npos;
       at = bytes.find("INSEL5", at + 1))
    tags.push_back(at);
  return tags;
}

// Mostly 'I', '5', 0x61, 0x63 and 0x09, so that every loop finds plenty.
std::string DenseBytes(std::mt19937& random, size_t size) {
  static constexpr char kBytes[] = {'I', '5', '\x61', '\x63', '\x09', 'x', '\0'};
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
  return bytes;
}

MineCount RecordsOneByOne(const uint8_t* first, size_t count) {
  MineCount mines;
  for (size_t i = 0; i < count; ++i) {
    // Ids are little-endian: bytes 0x61 0x09 give 0x0961, which is 2401, and 0x63 0x09 give 2403.
    unsigned id = first[8 * i] | first[8 * i + 1] << 8;
    mines.ids2401 += id == 2401;
    mines.ids2403 += id == 2403;
  }
  return mines;
}

// Every test below runs once for each kept set; a set this processor cannot run is skipped by
// name.
class KernelsTest : public testing::TestWithParam<Simd> {
 protected:
  // A skip here keeps the test body from running, which would otherwise execute instructions the
  // processor lacks.
  void SetUp() override {
    if (!Runs(GetParam()))
      GTEST_SKIP() << SimdName(GetParam()) << " not run: this processor lacks the instruction set";
  }
  // For test bodies only: where no set is kept KernelsFor traps, and SetUp has skipped the test by
  // then.
  const Kernels& kernels() const { return KernelsFor(GetParam()); }
};

}  // namespace

TEST_P(KernelsTest, FindEveryTagAmongTheCandidates) {
  std::mt19937 random(1);
  // The sizes lie around block ends and around a tag's six bytes beyond them, as 70 and 134 do.
  // Only 1000 is long enough for the 256-byte steps of the AVX-512 search.
  for (size_t size : {0u, 64u, 69u, 70u, 71u, 127u, 128u, 133u, 134u, 191u, 192u, 200u, 1000u}) {
    std::string bytes = DenseBytes(random, size);
    // Steps of 7 to 56 keep one tag from overwriting another. The tag at 60 lies before the first
    // window and is not asked for.
    for (size_t at = 60; at + 6 <= size; at += 7 + random() % 50) bytes.replace(at, 6, "INSEL5");
    std::string sparse(size, 'x');
    if (size >= 68) sparse.replace(size - 6, 6, "INSEL5");
    std::vector<size_t> candidates = Candidates(kernels(), bytes);
    // Dense bytes may yield candidates that are no tags, so here only a missing tag is an error.
    // The search needs sorted positions, which rising windows and rising bits give.
    for (size_t tag : TagsFrom(62, bytes))
      EXPECT_TRUE(std::ranges::binary_search(candidates, tag)) << size << " " << tag;
    // Among plain 'x' bytes nothing resembles a tag, so the candidates must be exactly the one tag
    // at the end.
    EXPECT_EQ(Candidates(kernels(), sparse), TagsFrom(62, sparse)) << size;
  }
}

TEST_P(KernelsTest, FindEveryTagInIncreasingOrder) {
  std::mt19937 random(5);
  for (size_t size : {0u, 5u, 6u, 63u, 64u, 70u, 129u, 200u, 1000u, 5000u}) {
    // The 64 extra bytes let a piece of full size be cut from each offset below 64.
    std::string bytes = DenseBytes(random, size + 64);
    for (size_t at = random() % 9; at + 6 <= bytes.size(); at += 6 + random() % 40)
      bytes.replace(at, 6, "INSEL5");
    // From every place relative to a 64-byte boundary, so that the unaligned head and the
    // aligned blocks both meet tags.
    std::vector<uint8_t> room(size + 128);
    // The boundary is 1 to 64 bytes in, 64 when room already lies on one. With from at most 63 the
    // copy ends within size + 127 bytes, inside room.
    uint8_t* boundary = room.data() + (64 - reinterpret_cast<uintptr_t>(room.data()) % 64);
    for (size_t from = 0; from < 64; from += 7) {
      std::string file = bytes.substr(from, size);
      std::memcpy(boundary + from, file.data(), size);
      std::vector<size_t> found;
      // The kernel takes a plain function pointer, so the lambda cannot capture and gets the
      // vector through the context.
      kernels().forEachTag(
          boundary + from, size,
          [](void* tags, size_t tag) { static_cast<std::vector<size_t>*>(tags)->push_back(tag); },
          &found);
      EXPECT_EQ(found, TagsFrom(0, file)) << size << " from " << from;
    }
  }
}

TEST_P(KernelsTest, CountRecordsOneByOne) {
  std::mt19937 random(2);
  // A 64-byte vector holds 8 records, so the counts lie around one and two vectors. 1000 is 31
  // rounds of 32 records and 8 left over for the AVX-512 loop.
  for (size_t count : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u}) {
    std::string bytes = DenseBytes(random, count * 8);
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    MineCount expected = RecordsOneByOne(data, count);
    MineCount counted = kernels().countRecords(data, count);
    EXPECT_EQ(counted.ids2401, expected.ids2401) << count;
    EXPECT_EQ(counted.ids2403, expected.ids2403) << count;
  }
}

TEST_P(KernelsTest, CountMoreRecordsThanSixteenBitCountersHold) {
  // That makes 1048571 records, 699047 of them with id 2401. Even shared among eight counters that
  // is over 87000 each, more than 65535.
  const size_t count = 8 * 65535 * 2 + 11;
  std::string bytes;
  for (size_t i = 0; i < count; ++i)
    bytes += i % 3 ? std::string("\x61\x09xxxxxx", 8) : std::string("\x63\x09xxxxxx", 8);
  auto data = reinterpret_cast<const uint8_t*>(bytes.data());
  MineCount counted = kernels().countRecords(data, count);
  // Every third record from the first on is a 2403, so their number is count / 3 rounded up.
  EXPECT_EQ(counted.ids2401, count - (count + 2) / 3);
  EXPECT_EQ(counted.ids2403, (count + 2) / 3);
}

TEST_P(KernelsTest, FindTheFirstMineAsTheRecordsOneByOne) {
  std::mt19937 random(3);
  auto firstOneByOne = [](const std::string& bytes, size_t count) {
    size_t i = 0;
    auto mines = [&](size_t i) {
      return RecordsOneByOne(reinterpret_cast<const uint8_t*>(bytes.data()) + 8 * i, 1);
    };
    while (i < count && mines(i).ids2401 + mines(i).ids2403 == 0) ++i;
    return i;
  };
  // A single mine at every place of a run, either id, the other records near misses: 0x0961,
  // 0x6309, ids that differ in one byte.
  for (size_t count : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 70u})
    for (size_t mine = 0; mine <= count; ++mine)
      for (const char* id : {"\x61\x09", "\x63\x09"}) {
        // When mine equals count no record gets the id, and the kernel must return count.
        std::string bytes;
        // The six bytes after each id spell mine ids too, so a kernel that looks beyond a record's
        // first two bytes stops too early.
        for (size_t i = 0; i < count; ++i)
          bytes += std::string(i == mine ? id
                               : i % 2   ? "\x09\x61"
                                         : "\x62\x09",
                               2) +
                   "\x61\x09\x63\x09\x61\x09";
        auto data = reinterpret_cast<const uint8_t*>(bytes.data());
        EXPECT_EQ(kernels().firstMine(data, count), firstOneByOne(bytes, count))
            << count << " records, mine at " << mine;
      }
  for (size_t count : {7u, 100u, 1000u}) {
    std::string bytes = DenseBytes(random, count * 8);
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    // Starting again every 1 to 5 records reaches the mines behind the first one, and remainders
    // of many lengths.
    for (size_t from = 0; from < count; from += 1 + random() % 5)
      EXPECT_EQ(from + kernels().firstMine(data + 8 * from, count - from),
                from + firstOneByOne(bytes.substr(8 * from), count - from))
          << count << " from " << from;
  }
}

TEST_P(KernelsTest, FindLongIslandsByTheTopByteOfTheirLength) {
  std::mt19937 random(4);
  static constexpr char kBytes[] = {'I', 'N', 'S', 'E', 'L', '5', '\0', '\x01', '\x7F', '\xFF'};
  for (int round = 0; round < 200; ++round) {
    // The kernel may read up to 224 bytes from block on, and 300 leave room for that.
    std::string bytes(300, '\0');
    for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
    for (int i = 0; i < 10; ++i) bytes.replace(random() % 64, 6, "INSEL5");
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    // A least of 0 lets every tag pass. Top bytes of 0x7F and 0xFF show whether the comparison is
    // unsigned: a signed one would put 0xFF lowest.
    uint8_t least = static_cast<uint8_t>(random() % 3 == 0 ? 1 : random());
    uint64_t tags = 0, longIslands = 0;
    for (size_t i = 0; i < 64; ++i)
      if (bytes.compare(i, 6, "INSEL5") == 0) {
        tags |= uint64_t{1} << i;
        if (data[i + 155] >= least) longIslands |= uint64_t{1} << i;
      }
    // Later tags may overwrite earlier ones, but the last one written stays whole and begins below
    // 64.
    ASSERT_NE(tags, 0u);
    uint64_t found = 0;
    EXPECT_EQ(kernels().longIslands(data, 0, least, found), longIslands) << round;
    EXPECT_EQ(found, tags) << round;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKeptSet, KernelsTest, testing::ValuesIn(kKeptSimd),
                         [](const testing::TestParamInfo<Simd>& simd) {
                           // GoogleTest appends this to the test names, so it must differ for each
                           // set and hold no punctuation.
                           return std::string(SimdName(simd.param));
                         });
