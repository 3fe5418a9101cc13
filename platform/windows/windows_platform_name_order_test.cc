/*
 * Checks that CompareNames and NameSortKey put names in one and the same order, the one given by
 * ranked reference lists. Each list becomes a run of the parameterized test, which builds the sort
 * key of every name once and then holds both kinds of comparison against the ranks. Empty names
 * and letter case have a test of their own.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/reference_order.h"
#include "platform/windows/windows_platform.h"

namespace {

class ReferenceOrder : public testing::TestWithParam<ReferenceList> {
 protected:
  // Both calls sort by the user's default locale, so under another locale a mismatch would say
  // nothing about the code. A fatal failure here keeps the test body from running.
  void SetUp() override {
    const LCID americanEnglish =
        MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    ASSERT_EQ(GetUserDefaultLCID(), americanEnglish)
        << "the lists are the order of en-US; Wine takes the user locale from LC_ALL or LANG";
  }

  WindowsPlatform platform;
};

// Every pair, both ways, so that an order that is not total shows too; the sort keys must order
// each pair as the comparison does. The first few pairs that do not are shown.
TEST_P(ReferenceOrder, EveryPairComparesByItsRank) {
  std::vector<RankedName> names = GetParam().read();
  // A list that came back empty would otherwise pass with nothing compared.
  ASSERT_GT(names.size(), 20u);
  std::vector<std::string> keys;
  for (const RankedName& entry : names) keys.push_back(platform.NameSortKey(entry.name));
  std::vector<std::string> wrong;
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < names.size(); ++j) {
      // Equal ranks expect 0, which includes each name against itself when i equals j.
      int expected = Sign(names[i].rank - names[j].rank);
      std::string pair = ShowName(names[i].name) + " against " + ShowName(names[j].name);
      if (Sign(platform.CompareNames(names[i].name, names[j].name)) != expected)
        wrong.push_back(pair);
      // std::string compares its bytes as unsigned, as sort keys need for bytes above 0x7F.
      if (Sign(keys[i].compare(keys[j])) != expected) wrong.push_back("keys of " + pair);
    }
  }
  std::string first;
  for (size_t i = 0; i < std::min<size_t>(wrong.size(), 20); ++i) first += "\n  " + wrong[i];
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " pairs out of order, first:" << first;
}

INSTANTIATE_TEST_SUITE_P(Lists, ReferenceOrder, testing::ValuesIn(kReferenceLists),
                         [](const testing::TestParamInfo<ReferenceList>& info) {
                           return std::string(info.param.title);
                         });

TEST(WindowsNameOrder, EmptyNameComesFirst) {
  WindowsPlatform platform;
  EXPECT_EQ(platform.CompareNames("", ""), 0);
  EXPECT_LT(platform.CompareNames("", "a"), 0);
  EXPECT_GT(platform.CompareNames("a", ""), 0);
  EXPECT_LT(platform.NameSortKey(""), platform.NameSortKey("a"));
  EXPECT_EQ(platform.NameSortKey("LASTGAME.GAM"), platform.NameSortKey("lastgame.gam"));
}

}  // namespace
