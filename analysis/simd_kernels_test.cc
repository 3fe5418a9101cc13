/*
 * Runs three of the kernels on generated bytes with each instruction set this processor supports.
 * Tag candidates are checked against a plain string search, record counts and long islands against
 * the scalar kernel, and one large count against arithmetic. The random generators have fixed
 * seeds, so a failure repeats on the next run.
 */
#include "analysis/simd_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/savegame_scan.h"

namespace {

// The candidates from position 64 on, found in a copy that begins on a 64-byte boundary, as
// the scan hands the kernels only aligned blocks.
std::vector<size_t> Candidates(const Kernels& kernels, const std::string& bytes) {
  std::vector<size_t> positions;
  // The rounded size is a multiple of 64, as aligned_alloc requires, and always exceeds the input:
  // 70 bytes get 128, 0 bytes get 64. The memory must go back through free, not delete[].
  std::unique_ptr<uint8_t[], decltype(&std::free)> aligned(
      static_cast<uint8_t*>(std::aligned_alloc(64, bytes.size() / 64 * 64 + 64)), &std::free);
  std::memcpy(aligned.get(), bytes.data(), bytes.size());
  size_t block = 64;
  while (uint64_t candidates = kernels.nextTagCandidates(aligned.get(), bytes.size(), block)) {
    for (size_t i = 0; i < 64; ++i)
      if (candidates >> i & 1) positions.push_back(block - kWindowLead + i);
    // The kernel stops at a window with candidates without passing it, so without this step it
    // would return the same window forever.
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
  // In little-endian order 0x61 0x09 is 0x0961 = 2401 and 0x63 0x09 is 2403, the two mine ids.
  static constexpr char kBytes[] = {'I', '5', '\x61', '\x63', '\x09', 'x', '\0'};
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
  return bytes;
}

}  // namespace

TEST(Kernels, FindEveryTagAmongTheCandidates) {
  std::mt19937 random(1);
  for (size_t size : {0u, 64u, 69u, 70u, 71u, 127u, 128u, 133u, 134u, 191u, 192u, 200u, 1000u}) {
    std::string bytes = DenseBytes(random, size);
    // Steps of at least 7 keep the 6-byte tags from overwriting each other.
    for (size_t at = 60; at + 6 <= size; at += 7 + random() % 50) bytes.replace(at, 6, "INSEL5");
    std::string sparse(size, 'x');
    if (size >= 68) sparse.replace(size - 6, 6, "INSEL5");
    for (Simd simd : SupportedSimd()) {
      std::vector<size_t> candidates = Candidates(KernelsFor(simd), bytes);
      // Dense bytes may yield false candidates, so only the presence of real tags is checked. The
      // search relies on Candidates returning ascending positions.
      for (size_t tag : TagsFrom(62, bytes))
        EXPECT_TRUE(std::ranges::binary_search(candidates, tag))
            << KernelsFor(simd).name << " " << size << " " << tag;
      // Among plain 'x' bytes the match must be exact, with the only tag ending on the last byte.
      EXPECT_EQ(Candidates(KernelsFor(simd), sparse), TagsFrom(62, sparse))
          << KernelsFor(simd).name << " " << size;
    }
  }
}

TEST(Kernels, CountRecordsAsTheScalarLoop) {
  std::mt19937 random(2);
  for (size_t count : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 17u, 1000u}) {
    std::string bytes = DenseBytes(random, count * 8);
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    MineCount expected = KernelsFor(Simd::kScalar).countRecords(data, count);
    for (Simd simd : SupportedSimd()) {
      MineCount counted = KernelsFor(simd).countRecords(data, count);
      EXPECT_EQ(counted.ids2401, expected.ids2401) << KernelsFor(simd).name << " " << count;
      EXPECT_EQ(counted.ids2403, expected.ids2403) << KernelsFor(simd).name << " " << count;
    }
  }
}

TEST(Kernels, CountMoreRecordsThanSixteenBitCountersHold) {
  // That is 1048571 records, 699047 of them with id 2401. Spread over eight counters, each would
  // reach about 87380, beyond 65535. The 11 leaves a remainder after groups of eight.
  const size_t count = 8 * 65535 * 2 + 11;
  std::string bytes;
  for (size_t i = 0; i < count; ++i)
    bytes += i % 3 ? std::string("\x61\x09xxxxxx", 8) : std::string("\x63\x09xxxxxx", 8);
  auto data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (Simd simd : SupportedSimd()) {
    MineCount counted = KernelsFor(simd).countRecords(data, count);
    EXPECT_EQ(counted.ids2401, count - (count + 2) / 3) << KernelsFor(simd).name;
    EXPECT_EQ(counted.ids2403, (count + 2) / 3) << KernelsFor(simd).name;
  }
}

TEST(Kernels, FindLongIslandsAsTheScalarLoop) {
  std::mt19937 random(4);
  // 0x7F and 0xFF lie on both sides of the signed limit, so a signed comparison with least would
  // show.
  static constexpr char kBytes[] = {'I', 'N', 'S', 'E', 'L', '5', '\0', '\x01', '\x7F', '\xFF'};
  for (int round = 0; round < 200; ++round) {
    std::string bytes(300, '\0');
    for (char& byte : bytes) byte = kBytes[random() % sizeof kBytes];
    // Later tags may overwrite earlier ones, but the last stays whole, so tags can't be 0.
    for (int i = 0; i < 10; ++i) bytes.replace(random() % 64, 6, "INSEL5");
    auto data = reinterpret_cast<const uint8_t*>(bytes.data());
    uint8_t least = static_cast<uint8_t>(random() % 3 == 0 ? 1 : random());
    uint64_t tags = 0;
    uint64_t expected = KernelsFor(Simd::kScalar).longIslands(data, 0, least, tags);
    ASSERT_NE(tags, 0u);
    for (Simd simd : SupportedSimd()) {
      uint64_t found = 0;
      EXPECT_EQ(KernelsFor(simd).longIslands(data, 0, least, found), expected) << round;
      EXPECT_EQ(found, tags) << round;
    }
  }
}
