/*
 * Checks that an index filled by each kept set's kernels counts runs of records as a walk over the
 * bytes does. One test tries many starts and lengths on small files around the 512-byte block
 * size, the other a single run over thousands of blocks. Both ids are compared apart, so that a
 * mix-up between them shows.
 */
#include "analysis/simd/mine_index.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/simd/fast_count.h"

namespace {

MineCount BruteForce(const std::string& bytes, size_t start, size_t count) {
  MineCount mines;
  for (size_t at = start; at < start + 8 * count; at += 8) {
    unsigned id = static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
    mines.ids2401 += id == 2401;
    mines.ids2403 += id == 2403;
  }
  return mines;
}

std::string MineBytes(std::mt19937& random, size_t size) {
  // With 0x09 in twice, a position begins a given mine id with odds of 1/5 times 2/5, or 2 in 25.
  static constexpr char kBytes[] = {'\x61', '\x63', '\x09', '\x09', 'x'};
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
  return bytes;
}

// Runs once for each kept set; a set this processor cannot run is skipped by name.
class MineIndexTest : public testing::TestWithParam<Simd> {
 protected:
  void SetUp() override {
    if (!Runs(GetParam()))
      GTEST_SKIP() << SimdName(GetParam()) << " not run: this processor lacks the instruction set";
  }
};

}  // namespace

TEST_P(MineIndexTest, CountsEveryRunAsWalkingItDoes) {
  std::mt19937 random(3);
  for (size_t size : {0u, 1u, 8u, 9u, 511u, 512u, 513u, 1100u, 1536u}) {
    std::string bytes = MineBytes(random, size);
    std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()), size);
    MineIndex index(span, KernelsFor(GetParam()));
    // Every start covers all eight remainders. The counts grow as 0, 1, 2, 3, 5, 7, 10, which
    // keeps the test short but still meets runs that end near the file's end.
    for (size_t start = 0; start <= size; ++start)
      for (size_t count = 0; start + 8 * count <= size; count += 1 + count / 3) {
        MineCount counted = CountRun(index, start, count);
        MineCount expected = BruteForce(bytes, start, count);
        ASSERT_EQ(counted.ids2401, expected.ids2401) << start << "+" << count;
        ASSERT_EQ(counted.ids2403, expected.ids2403) << start << "+" << count;
      }
  }
}

TEST_P(MineIndexTest, CountsRunsAcrossManyBlocks) {
  std::string bytes;
  // The pattern is 10 bytes long and records 8, so the ids fall into step every 40 bytes: the run
  // from 8 on meets 74999 of id 2401 and 75000 of 2403, each more than 16 bits hold.
  for (int i = 0; i < 300000; ++i) bytes += std::string("\x61\x09\0\0\0\0\0\0\x63\x09", 10);
  std::span<const uint8_t> span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  MineIndex index(span, KernelsFor(GetParam()));
  // The run ends exactly at the file's last byte, so its upper count comes from atEnd.
  size_t count = (bytes.size() - 8) / 8;
  MineCount counted = CountRun(index, 8, count);
  MineCount expected = BruteForce(bytes, 8, count);
  EXPECT_EQ(counted.ids2401, expected.ids2401);
  EXPECT_EQ(counted.ids2403, expected.ids2403);
  EXPECT_GT(expected.ids2401 + expected.ids2403, 65536u);
}

INSTANTIATE_TEST_SUITE_P(EveryKeptSet, MineIndexTest, testing::ValuesIn(kKeptSimd),
                         [](const testing::TestParamInfo<Simd>& simd) {
                           return std::string(SimdName(simd.param));
                         });
