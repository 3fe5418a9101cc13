#include "platform/linux/wine_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

TEST(WineOrder, UpperCasesAsWinesTable) {
  struct Case {
    char16_t unit, upper;
  };
  // Only a capital that lowers back to the unit: ß, µ, ı, ſ, ς and the digraph ǅ stay.
  const Case cases[] = {
      {u'a', u'A'},           {u'A', u'A'},           {u'_', u'_'},
      {u'\u00E4', u'\u00C4'}, {u'\u00FF', u'\u0178'}, {u'\u0436', u'\u0416'},
      {u'\u0153', u'\u0152'}, {u'\u017E', u'\u017D'}, {u'\u00DF', u'\u00DF'},
      {u'\u00B5', u'\u00B5'}, {u'\u0131', u'\u0131'}, {u'\u017F', u'\u017F'},
      {u'\u03C2', u'\u03C2'}, {u'\u03C3', u'\u03A3'}, {u'\u01C5', u'\u01C5'},
      {u'\u01C6', u'\u01C4'}, {u'\u1C80', u'\u1C80'}, {char16_t{0xD800}, char16_t{0xD800}}};
  for (const Case& c : cases)
    EXPECT_EQ(static_cast<int>(WineUpcase(c.unit)), static_cast<int>(c.upper))
        << std::hex << static_cast<int>(c.unit);
}

// Folders that Wine 8 listed so, each created in another order.
TEST(WineOrder, ListsAsWineWhateverTheHostsOrder) {
  const std::vector<std::vector<std::string>> listings = {
      {".", "..", ".y", "10", "9", "alpha", "apfel", "bravo", "delta", "ECHO", "Mike", "strasse",
       "stra\xC3\x9F"
       "e",
       "zeta", "_x", "\xC3\x84pfel"},
      {"a b.gam",
       "a-b.gam",
       "a.gam",
       "ab.gam",
       "b.gam",
       "B2.gam",
       "f.gam",
       "K.gam",
       "k.gam",
       "X0.gam",
       "x1.gam",
       "\xC3\xA4"
       "a.gam",
       "\xC3\x84"
       "b.gam",
       "\xC3\xA9.gam",
       "\xC5\x92.gam",
       "\xC5\x93"
       "a.gam",
       "\xC3\xBF.gam",
       "\xC3\xBF"
       "a.gam",
       "\xC5\xB8z.gam",
       "\xC5\xBD.gam",
       "\xC5\xBE.gam"},
      // A byte that is no UTF-8 is U+FFFD, above every letter here.
      {"..", "\xD0\x96.gam", "\xFF.gam"},
  };
  std::mt19937 random(1602);
  for (const std::vector<std::string>& listed : listings) {
    for (int round = 0; round < 4; ++round) {
      std::vector<std::string> host = listed;
      std::ranges::shuffle(host, random);
      std::vector<std::string> ordered;
      for (size_t i : WineListingOrder(host)) ordered.push_back(host[i]);
      EXPECT_EQ(ordered, listed);
    }
  }
}
