#include "widgets/drop_down.h"

#include <gtest/gtest.h>

namespace {

// Twenty entries: a page of eight fits more than twice, and some first letters repeat in other
// cases, among them Windows-1252 letters.
const std::vector<Text> kEntries = {
    "a1.gam",
    "b1.gam",
    "B2.gam",
    "c1.gam",
    "\xE4"
    "1.gam",
    "\xC4"
    "2.gam",
    "d1.gam",
    "e1.gam",
    "f1.gam",
    "g1.gam",
    "h1.gam",
    "i1.gam",
    "j1.gam",
    "k1.gam",
    "\x8A"
    "1.gam",
    "\x9A"
    "2.gam",
    "l1.gam",
    "b3.gam",
    "m1.gam",
    "n1.gam",
};

TEST(ListKeyTarget, MovesAsAWindowsDropDownList) {
  struct Case {
    int from;
    ListKey key;
    char letter;
    int to;
  };
  const Case cases[] = {
      {5, ListKey::Up, 0, 4},
      {0, ListKey::Up, 0, 0},
      {5, ListKey::Down, 0, 6},
      {19, ListKey::Down, 0, 19},
      {12, ListKey::PageUp, 0, 4},
      {7, ListKey::PageUp, 0, 0},
      {4, ListKey::PageDown, 0, 12},
      {15, ListKey::PageDown, 0, 19},
      {11, ListKey::Home, 0, 0},
      {11, ListKey::End, 0, 19},
      // Without a selection the steps land on the first entry, Home and End where they point.
      {-1, ListKey::Up, 0, 0},
      {-1, ListKey::Down, 0, 0},
      {-1, ListKey::PageUp, 0, 0},
      {-1, ListKey::PageDown, 0, 0},
      {-1, ListKey::End, 0, 19},
      // A letter finds the next entry it begins, in either case, and wraps round.
      {0, ListKey::Letter, 'b', 1},
      {1, ListKey::Letter, 'b', 2},
      {2, ListKey::Letter, 'B', 17},
      {17, ListKey::Letter, 'b', 1},
      {-1, ListKey::Letter, 'a', 0},
      {0, ListKey::Letter, 'a', 0},
      {19, ListKey::Letter, 'c', 3},
      {3, ListKey::Letter, '\xC4', 4},
      {4, ListKey::Letter, '\xE4', 5},
      {0, ListKey::Letter, '\x9A', 14},
      {14, ListKey::Letter, '\x8A', 15},
      {7, ListKey::Letter, 'z', 7},
      {7, ListKey::Letter, '.', 7},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListKeyTarget(kEntries, c.from, c.key, c.letter), c.to)
        << "from " << c.from << " key " << static_cast<int>(c.key) << " letter " << c.letter;
  for (ListKey key : {ListKey::Up, ListKey::End, ListKey::Letter})
    EXPECT_EQ(ListKeyTarget({}, -1, key, 'a'), -1);
}

}  // namespace
