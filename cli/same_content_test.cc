/*
 * Checks SameContent on mixed, unsorted digests, with entries that have none among them.
 */
#include "cli/same_content.h"

#include <gtest/gtest.h>

namespace {

ScanEntry Digested(std::optional<uint8_t> first) {
  ScanEntry entry;
  // The other 31 bytes are zero, so equal first bytes mean equal digests.
  if (first) entry.result.sha256 = std::array<uint8_t, 32>{*first};
  return entry;
}

}  // namespace

TEST(SameContent, NamesTheOthersOfEachDigestInListingOrder) {
  std::vector<ScanEntry> entries = {Digested(7), Digested(3), Digested(7), Digested({}),
                                    Digested(3), Digested(9), Digested(7), Digested(std::nullopt)};
  std::vector<std::vector<size_t>> want = {{2, 6}, {4}, {0, 6}, {}, {1}, {}, {0, 2}, {}};
  EXPECT_EQ(SameContent(entries), want);
  EXPECT_TRUE(SameContent({}).empty());
}
