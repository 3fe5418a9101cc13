/*
 * Checks that Compare and SortKey agree with each other and with the expected order of names.
 * Ranked lists, run for two locales, and tables of pairs feed parameterised tests, which share one
 * collator per locale through CollatorFor. The remaining tests cover long names, a language with
 * letters of its own, the prebuilt collator and the choice of locale, for which a fixture changes
 * the process environment and puts it back.
 */
#include "platform/linux/name_collator.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/linux/windows_rules.h"
#include "platform/testing/reference_order.h"

namespace {

// std::string compares its characters as unsigned bytes, so a key byte of 0x80 sorts above 0x7F,
// and a key that is the start of another sorts first.
int KeyOrder(const std::string& a, const std::string& b) { return Sign(a.compare(b)); }

const char* const kLocalesOrderingLikeEnglish[] = {"en_US", "de_DE"};

const NameCollator& CollatorFor(const std::string& locale) {
  static std::map<std::string, std::unique_ptr<NameCollator>> collators;
  // A new locale inserts a null pointer here, and the reference lets the next line fill it in the
  // map. Should the constructor throw, the null stays and the next call tries again.
  std::unique_ptr<NameCollator>& collator = collators[locale];
  if (!collator) collator = std::make_unique<NameCollator>(locale);
  return *collator;
}

// Each parameter pairs a list with a locale. Names of equal rank must compare equal; a higher rank
// must sort later.
class ReferenceOrder : public testing::TestWithParam<std::tuple<ReferenceList, const char*>> {
 protected:
  void SetUp() override {
    names = std::get<0>(GetParam()).read();
    // An empty list would let the loops below pass without comparing anything. A fatal failure in
    // SetUp keeps the test body from running.
    ASSERT_GT(names.size(), 20u);
  }
  const NameCollator& collator() const { return CollatorFor(std::get<1>(GetParam())); }
  std::vector<RankedName> names;
};

TEST_P(ReferenceOrder, EachLineFollowsTheOneBefore) {
  for (size_t i = 1; i < names.size(); ++i) {
    const Text& before = names[i - 1].name;
    const Text& after = names[i].name;
    int expected = names[i].rank == names[i - 1].rank ? 0 : -1;
    EXPECT_EQ(Sign(collator().Compare(before, after)), expected)
        << ShowName(before) << " against " << ShowName(after);
    // The swapped call catches an order that is not antisymmetric, which std::sort could not work
    // with.
    EXPECT_EQ(Sign(collator().Compare(after, before)), -expected)
        << ShowName(after) << " against " << ShowName(before);
  }
}

TEST_P(ReferenceOrder, SortingAShuffledListGivesTheListedOrder) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::vector<RankedName> shuffled = names;
    std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(seed));
    std::sort(shuffled.begin(), shuffled.end(), [&](const RankedName& a, const RankedName& b) {
      return collator().Compare(a.name, b.name) < 0;
    });
    // std::sort may leave equal names in any order, so each run of them is reduced to one before
    // the ranks are checked.
    auto sameRun = [&](const RankedName& a, const RankedName& b) {
      return collator().Compare(a.name, b.name) == 0;
    };
    shuffled.erase(std::unique(shuffled.begin(), shuffled.end(), sameRun), shuffled.end());
    // Ranks count from 0 without gaps: ranks 0, 1, 1, 2 leave three names, the last rank plus one.
    // Any other size would make the loop below compare shifted entries.
    ASSERT_EQ(static_cast<int>(shuffled.size()), names.back().rank + 1) << "seed " << seed;
    for (size_t i = 0; i < shuffled.size(); ++i)
      EXPECT_EQ(shuffled[i].rank, static_cast<int>(i)) << ShowName(shuffled[i].name);
  }
}

TEST_P(ReferenceOrder, SortKeysOrderEveryPairAsCompareDoes) {
  std::vector<std::string> keys;
  // Keys are made once for each name, not once for each of the pairs below.
  for (const RankedName& entry : names) keys.push_back(collator().SortKey(entry.name));
  for (size_t i = 0; i < names.size(); ++i) {
    // Starting at 0 also compares each name with itself and each pair both ways round. The
    // assertions stop at the first mismatch, as one misplaced name could fail against a great many
    // others.
    for (size_t j = 0; j < names.size(); ++j) {
      int expected = Sign(names[i].rank - names[j].rank);
      ASSERT_EQ(Sign(collator().Compare(names[i].name, names[j].name)), expected)
          << ShowName(names[i].name) << " against " << ShowName(names[j].name);
      ASSERT_EQ(KeyOrder(keys[i], keys[j]), expected)
          << ShowName(names[i].name) << " against " << ShowName(names[j].name);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, ReferenceOrder,
                         testing::Combine(testing::ValuesIn(kReferenceLists),
                                          testing::ValuesIn(kLocalesOrderingLikeEnglish)),
                         [](const testing::TestParamInfo<ReferenceOrder::ParamType>& info) {
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so a list's title must keep to them.
                           return std::string(std::get<0>(info.param).title) + "_" +
                                  std::get<1>(info.param);
                         });

// Pairs beyond the reference lists, as CompareStringA answered them.
struct ComparedPair {
  Text a;
  Text b;
  // Exactly -1, 0 or 1, since the tests match it against a sign.
  int order;
};

// The hyphen of "ab-" stands after two primary weights and is recorded as 0xFFFD, that of "a-b"
// after one as 0xFFFE, so "ab-" sorts first. Literals are split after a hex escape where the next
// letter would otherwise be read as another hex digit.
const ComparedPair kWordSortPairs[] = {
    {"ab-", "a-b", -1},           // the later hyphen sorts first
    {"a-b", "a--b", -1},          // more hyphens sort later
    {"-ab", "a-b", 1},            // a leading hyphen counts as the earliest
    {"\xDF-a", "ss-a", 0},        // hyphen positions count the ligature's two letters
    {"co-op", "coop", 1},         // the hyphen only breaks the tie
    {"co-op", "co\x96op", -1},    // hyphen, en dash, em dash
    {"co\x97op", "co\x96op", 1},  //
    {"\x96", "-", 1},             //
    {"a\x01"
     "b",
     "ab", 1},  // control characters weigh like hyphens
    {"a\x01"
     "b",
     "a-b", -1},  //
    {"a\xAD"
     "b",
     "ab", 0},  // the soft hyphen counts for nothing
    {"game 1.gam", "game_1.gam", -1},
};

// No byte here has a word-sort weight, so ICU's result stands alone. Base letters decide before
// accents: "\x83" sorts after "f", yet "\x83" with "a" sorts before "fb", because a comes before
// b.
const ComparedPair kLetterPairs[] = {
    {"\xE6.gam", "ae.gam", 0},  // ligatures are their letters
    {"\xC6.GAM", "ae.gam", 0},  //
    {"\xFE", "th", 0},          //
    {"\x9C", "oe", 0},          //
    {"\x99", "tz", 1},          // the trade mark is a letter of its own after t
    {"\xAA"
     "a",
     "a\xE1", 1},  // an accent weighs the same wherever it stands
    {"\xB9"
     "a",
     "1\xE1", -1},  // a superscript decides only after the accents
    {"\x83"
     "a",
     "fb", -1},        // f with hook is an accented f
    {"\x83", "f", 1},  //
    {"\xF0", "d", 1},  // eth is an accented d
    {"\xD0"
     "b",
     "da", 1},                     //
    {"\x81\x8D", "\x8D\x81", -1},  // the unassigned bytes differ as accents do
    {"\xBD", "1", -1},             // fractions sort between 0 and 1
    {"\xBC", "0z", 1},             //
    {"1/2", "\xBD", 1},            //
    {"\x85", "...", 1},            // the ellipsis is a symbol of its own
    {"\x8A"
     "A",
     "\x9A"
     "a",
     0},                  // letter case beyond ASCII
    {"\x9F", "\xFF", 0},  //
};

class PairOrder : public testing::TestWithParam<ComparedPair> {
 protected:
  static const NameCollator& collator() { return CollatorFor("en_US"); }
};

TEST_P(PairOrder, ComparesAsWindowsDoes) {
  const ComparedPair& pair = GetParam();
  EXPECT_EQ(Sign(collator().Compare(pair.a, pair.b)), pair.order);
  EXPECT_EQ(Sign(collator().Compare(pair.b, pair.a)), -pair.order);
  // For an order of 0 the two keys must be the same byte for byte.
  EXPECT_EQ(KeyOrder(collator().SortKey(pair.a), collator().SortKey(pair.b)), pair.order);
}

// Without a name generator the cases are numbered by their place in the table, so a row put in the
// middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(WordSort, PairOrder, testing::ValuesIn(kWordSortPairs));
INSTANTIATE_TEST_SUITE_P(Letters, PairOrder, testing::ValuesIn(kLetterPairs));

TEST(NameCollator, LongNamesCompareToTheirEnd) {
  NameCollator collator("en_US");
  // 400 characters overflow the 128 units CollationText holds inline. The doubled stem needs at
  // least a byte of key for each of its 800 letters, so SortKey outgrows its 512-byte buffer and
  // asks ICU a second time.
  Text stem(400, 'x');
  Text names[] = {stem + "-a", stem + "a", stem + "\xE4", stem + "b", stem + stem + "-"};
  // Sorted by key here and checked with Compare at the end, so the two must agree on long names
  // too.
  std::sort(std::begin(names), std::end(names), [&](const Text& a, const Text& b) {
    return collator.SortKey(a) < collator.SortKey(b);
  });
  EXPECT_EQ(names[0], stem + "a");
  EXPECT_EQ(names[1], stem + "-a");
  EXPECT_EQ(names[2], stem + "\xE4");
  EXPECT_EQ(names[3], stem + "b");
  for (size_t i = 1; i < std::size(names); ++i)
    EXPECT_LT(collator.Compare(names[i - 1], names[i]), 0) << i;
}

TEST(NameCollator, LanguageOrderWinsForItsOwnLetters) {
  NameCollator swedish("sv_SE");
  // If ICU refused the joined rules, OpenCollator would fall back to the Windows rules alone and
  // this line would fail. The lines after it check that the Windows order still holds for
  // everything else.
  EXPECT_GT(swedish.Compare("\xE4.gam", "z.gam"), 0);
  EXPECT_LT(swedish.Compare("a.gam", "a_b.gam"), 0);
  EXPECT_LT(swedish.Compare("ab.gam", "a-b.gam"), 0);
  // Digits compare one by one, not as numbers: 1 comes before 9.
  EXPECT_LT(swedish.Compare("10.gam", "9.gam"), 0);
  EXPECT_EQ(swedish.Compare("LASTGAME.GAM", "lastgame.gam"), 0);
}

// Locales that tailor nothing reopen the collator the build serialised. It must be the one that
// the rules build now: a binary left from other rules or another ICU would order otherwise.
TEST(NameCollator, PrebuiltCollatorIsTheOneTheRulesBuild) {
  UCollator* built = OpenRulesCollator(WindowsRules());
  ASSERT_NE(built, nullptr);
  UErrorCode status = U_ZERO_ERROR;
  std::vector<uint8_t> binary = SerialiseCollator(built, status);
  // Closed before the status is asserted, since a failed assertion leaves the test at once. The
  // vector keeps the bytes.
  ucol_close(built);
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::span<const uint8_t> prebuilt = PrebuiltWindowsCollator();
  EXPECT_TRUE(std::ranges::equal(binary, prebuilt));
}

TEST(NameCollator, ForUserIsBuiltOnce) {
  // The same address means the same object. ForUser reads the environment only when it builds that
  // object, so the locale tests below call UserLocale, which reads it each time.
  EXPECT_EQ(&NameCollator::ForUser(), &NameCollator::ForUser());
}

// Sets the locale variables for one test and restores them after.
class LocaleEnvironment : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // Copied, because a later setenv may invalidate the pointer from getenv. Nullopt keeps an
      // unset variable apart from an empty one.
      saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Runs after a failed test as well. The saved values stand in the order of kNames.
    for (size_t i = 0; i < std::size(kNames); ++i) Set(kNames[i], saved[i]);
  }
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  // Sets all three each time, so that no value from the caller's environment or an earlier call
  // shows through.
  static void SetAll(std::optional<std::string> all, std::optional<std::string> collate,
                     std::optional<std::string> lang) {
    Set("LC_ALL", all);
    Set("LC_COLLATE", collate);
    Set("LANG", lang);
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_COLLATE", "LANG"};
  std::vector<std::optional<std::string>> saved;
};

TEST_F(LocaleEnvironment, FirstSetVariableNamesTheLocale) {
  SetAll("sv_SE.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8");
  EXPECT_EQ(NameCollator::UserLocale(), "sv_SE");
  // An empty variable is passed over as if it were unset.
  SetAll("", "de_DE.UTF-8", "fr_FR.UTF-8");
  EXPECT_EQ(NameCollator::UserLocale(), "de_DE");
  SetAll(std::nullopt, std::nullopt, "fr_FR.UTF-8");
  EXPECT_EQ(NameCollator::UserLocale(), "fr_FR");
  // The name is cut at the first dot or at sign, whichever comes first.
  SetAll(std::nullopt, std::nullopt, "de_DE@euro");
  EXPECT_EQ(NameCollator::UserLocale(), "de_DE");
}

TEST_F(LocaleEnvironment, NoneOrThePosixLocaleMeansAmericanEnglish) {
  for (const char* posix : {"C", "POSIX", "C.UTF-8"}) {
    // LC_COLLATE ends the search even when it names the POSIX locale: the German LANG is not
    // consulted.
    SetAll(std::nullopt, posix, "de_DE.UTF-8");
    EXPECT_EQ(NameCollator::UserLocale(), "en_US") << posix;
  }
  SetAll(std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(NameCollator::UserLocale(), "en_US");
}

}  // namespace
