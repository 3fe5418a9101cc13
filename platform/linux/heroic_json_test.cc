/*
 * Checks what HeroicWinePrefixes gives for well-formed and broken game configurations. A table
 * pairs each text with its expected result and one loop compares them all, while a second test
 * hands over extreme nesting. The cases keep two outcomes apart: an empty list for sound JSON
 * without a prefix text, and nullopt for a text that is refused as a whole.
 */
#include "platform/linux/launcher_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Prefixes = std::optional<std::vector<std::string>>;

// A game configuration and the prefixes read from it.
struct PrefixesCase {
  const char* what;
  std::string_view json;
  Prefixes prefixes;
};

TEST(HeroicWinePrefixes, ReadsEachGamesPrefix) {
  const PrefixesCase cases[] = {
      {"as Heroic writes it",
       R"({
  "Anno": {
    "autoInstallDxvk": true,
    "wineVersion": { "bin": "/usr/bin/wine", "name": "Wine", "type": "wine" },
    "winePrefix": "/home/u/Games/Heroic/Prefixes/Anno",
    "enviromentOptions": [], "maxSharpness": 5, "ratio": -1.5e3
  },
  "version": "v0",
  "explicit": true
})",
       std::vector<std::string>{"/home/u/Games/Heroic/Prefixes/Anno"}},
      {"several games and escapes",
       R"({"a": {"winePrefix": "/p/\u00e9\ud83d\ude00\/x"}, "b": {"winePrefix": "/q"}})",
       std::vector<std::string>{"/p/\xC3\xA9\xF0\x9F\x98\x80/x", "/q"}},
      {"a prefix that is no text", R"({"a": {"winePrefix": 5}})", std::vector<std::string>{}},
      {"a prefix outside a game", R"({"winePrefix": "/p"})", std::vector<std::string>{}},
      {"an outermost array", R"([{"a": {"winePrefix": "/p"}}])", std::nullopt},
      {"a trailing comma", R"({"a": {"winePrefix": "/p"},})", std::nullopt},
      {"something after the object", R"({} x)", std::nullopt},
      {"a lone surrogate", R"({"a": {"winePrefix": "\ud800"}})", std::nullopt},
      {"a raw line break in a text", "{\"a\": {\"winePrefix\": \"/p\n\"}}", std::nullopt},
      {"a bad number", R"({"a": {"x": 01}})", std::nullopt},
      {"cut short", R"({"a": {"winePrefix": "/p")", std::nullopt},
      {"an empty file", "", std::nullopt},
  };
  // The label is printed with a mismatch, and EXPECT_EQ lets the remaining cases run.
  for (const PrefixesCase& c : cases) EXPECT_EQ(HeroicWinePrefixes(c.json), c.prefixes) << c.what;
}

TEST(HeroicWinePrefixes, RefusesNestingNoLauncherWrites) {
  // The arrays are never closed, so nullopt is due in any case; the point is that 100000 levels do
  // not exhaust the stack.
  std::string deep = "{\"a\": {\"b\": " + std::string(100000, '[');
  EXPECT_EQ(HeroicWinePrefixes(deep), std::nullopt);
}
