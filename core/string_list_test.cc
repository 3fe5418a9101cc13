/*
 * Pins down adding and finding with and without a comparison, using names that differ only in
 * letter case where equality matters.
 */
#include "core/string_list.h"

#include <gtest/gtest.h>

static int IgnoringCase(const Text& a, const Text& b) { return strcasecmp(a.c_str(), b.c_str()); }

TEST(TStringList, UnsortedKeepsOrderAndDuplicates) {
  TStringList list;
  list.Add("b");
  list.Add("a");
  list.Add("b");
  EXPECT_EQ(list.Lines(), (std::vector<Text>{"b", "a", "b"}));
  // Find answers false here although the list holds the line, since without a comparison it does
  // not search.
  int index = 7;
  EXPECT_FALSE(list.Find("a", index));
}

TEST(TStringList, SortedKeepsFirstOfEqualLines) {
  TStringList list(IgnoringCase);
  EXPECT_EQ(list.Add("b.gam"), 0);
  // A.GAM pushes b.gam to index 1, where B.GAM then meets it and is dropped.
  EXPECT_EQ(list.Add("A.GAM"), 0);
  EXPECT_EQ(list.Add("B.GAM"), -1);
  EXPECT_EQ(list.Add("c.gam"), 2);
  EXPECT_EQ(list.Lines(), (std::vector<Text>{"A.GAM", "b.gam", "c.gam"}));
}

TEST(TStringList, FindSearchesWithTheComparison) {
  TStringList list = TStringList::FromSorted({"a.gam", "LASTGAME.GAM", "z.gam"}, IgnoringCase);
  int index = -1;
  EXPECT_TRUE(list.Find("lastgame.gam", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(list.Find("m.gam", index));
  EXPECT_EQ(index, 2);
}
