#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/scripted_dialogs.h"
#include "platform/windows/windows_platform.h"

namespace {

// One name of a reference list, with the rank of its run of equal names.
struct RankedName {
  Text name;
  int rank;
};

int Sign(int value) { return (value > 0) - (value < 0); }

// "\xNN" stands for a Windows-1252 byte.
Text Unescape(const std::string& line) {
  Text text;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i + 4 <= line.size() && line.compare(i, 2, "\\x") == 0) {
      text += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      text += line[i];
    }
  }
  return text;
}

// Lines are "  name" or "= name" for a name equal to the one before; "#" starts a comment.
// nameOf turns what follows the marker into the name.
template <typename NameOf>
std::vector<RankedName> ReadRanked(const std::string& path, NameOf nameOf) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::vector<RankedName> names;
  std::string line;
  int rank = -1;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != '=') ++rank;
    names.push_back({nameOf(line.substr(2)), rank});
  }
  return names;
}

// Character lines start with the byte in hex: "AD  U+00AD"; the byte stands inside prefix and
// suffix.
std::vector<RankedName> ReadCharacters(const std::string& path, const Text& prefix,
                                       const Text& suffix) {
  return ReadRanked(path, [&](const std::string& rest) {
    return prefix + static_cast<char>(std::stoi(rest.substr(0, 2), nullptr, 16)) + suffix;
  });
}

struct ReferenceList {
  const char* title;
  std::vector<RankedName> (*read)();
};

const ReferenceList kReferenceLists[] = {
    {"FileNames", [] { return ReadRanked("../linux/testdata/collation-reference.txt", Unescape); }},
    {"Characters",
     [] { return ReadCharacters("../linux/testdata/collation-characters.txt", "", ""); }},
    {"CharactersInNames",
     [] {
       return ReadCharacters("../linux/testdata/collation-characters-in-names.txt", "a", "0.gam");
     }},
};

std::string Show(const Text& name) {
  std::string shown;
  for (unsigned char byte : name) {
    char hex[8];
    std::snprintf(hex, sizeof hex, byte < 0x20 || byte >= 0x7F ? "\\x%02X" : "%c", byte);
    shown += hex;
  }
  return shown;
}

class ReferenceOrder : public testing::TestWithParam<ReferenceList> {
 protected:
  void SetUp() override {
    const LCID americanEnglish =
        MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
    ASSERT_EQ(GetUserDefaultLCID(), americanEnglish)
        << "the lists are the order of en-US; Wine takes the user locale from LC_ALL or LANG";
  }

  ScriptedDialogs dialogs;
  WindowsPlatform platform{dialogs};
};

void PrintTo(const ReferenceList& list, std::ostream* out) { *out << list.title; }

// Every pair, both ways, so that an order that is not total shows too; the sort keys must order
// each pair as the comparison does. The first few pairs that do not are shown.
TEST_P(ReferenceOrder, EveryPairComparesByItsRank) {
  std::vector<RankedName> names = GetParam().read();
  ASSERT_GT(names.size(), 20u);
  std::vector<std::string> keys;
  for (const RankedName& entry : names) keys.push_back(platform.NameSortKey(entry.name));
  std::vector<std::string> wrong;
  for (size_t i = 0; i < names.size(); ++i) {
    for (size_t j = 0; j < names.size(); ++j) {
      int expected = Sign(names[i].rank - names[j].rank);
      std::string pair = Show(names[i].name) + " against " + Show(names[j].name);
      if (Sign(platform.CompareNames(names[i].name, names[j].name)) != expected)
        wrong.push_back(pair);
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
  ScriptedDialogs dialogs;
  WindowsPlatform platform(dialogs);
  EXPECT_EQ(platform.CompareNames("", ""), 0);
  EXPECT_LT(platform.CompareNames("", "a"), 0);
  EXPECT_GT(platform.CompareNames("a", ""), 0);
  EXPECT_LT(platform.NameSortKey(""), platform.NameSortKey("a"));
  EXPECT_EQ(platform.NameSortKey("LASTGAME.GAM"), platform.NameSortKey("lastgame.gam"));
}

}  // namespace
