/*
 * Checks the vector counter under each instruction set of kKeptSimd, first on one island cut off
 * inside its records, then on generated files whose mine total the generator supplies.
 */
#include "analysis/simd/vector_record_counter.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/insel.h"
#include "analysis/simd/fast_count.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

namespace {

// The span borrows the string's bytes and the counter keeps that span, so pass a string that
// outlives the counter, not a temporary.
std::span<const uint8_t> Bytes(const std::string& file) {
  return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

// Runs once for each kept set; a set this processor cannot run is skipped by name.
class VectorRecordCounterTest : public testing::TestWithParam<Simd> {
 protected:
  void SetUp() override {
    if (!Runs(GetParam()))
      GTEST_SKIP() << SimdName(GetParam()) << " not run: this processor lacks the instruction set";
  }
};

}  // namespace

TEST_P(VectorRecordCounterTest, LeavesRecordsRunningPastTheEndToTheScan) {
  // Records start at 156, so 20 bytes hold those at 156 and 164 whole and four bytes of the third:
  // 20 / 8 = 2.
  std::string file = Island({2401, 2403, 2403}).substr(0, 156 + 20);
  VectorRecordCounter counter(Bytes(file), KernelsFor(GetParam()));
  Insel island(20);
  int64_t total = 0;
  island.CountMines(counter, total);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(island.mines2401 + island.mines2403, 0);
  EXPECT_EQ(counter.MinesToEnd(), 2) << "the two records inside the file";
}

TEST_P(VectorRecordCounterTest, CountsGeneratedSavegamesWithoutIndex) {
  for (auto [seed, size] :
       std::initializer_list<std::pair<uint64_t, size_t>>{{1, 3000}, {2, 70000}, {3, 1 << 20}}) {
    GeneratedSavegame game = GenerateSavegame(seed, size);
    VectorRecordCounter counter(Bytes(game.bytes), KernelsFor(GetParam()));
    // This total already includes runs past the end, so adding MinesToEnd would count them twice.
    EXPECT_EQ(counter.kernels->countOreMines(counter), game.oreMines) << seed;
    EXPECT_EQ(counter.index, nullptr) << "a real savegame's islands do not overlap";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKeptSet, VectorRecordCounterTest, testing::ValuesIn(kKeptSimd),
                         [](const testing::TestParamInfo<Simd>& simd) {
                           // The name becomes part of the test's name, so it must be unique and
                           // alphanumeric.
                           return std::string(SimdName(simd.param));
                         });
