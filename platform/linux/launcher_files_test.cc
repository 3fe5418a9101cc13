/*
 * Runs the three launcher readers on texts held in memory, without any file on disk. Each reader
 * has a table of cases with the exact result it must give, and further tests use large generated
 * texts. Throughout, an empty list or an empty text is a different result from nullopt: the first
 * says that the text was read, the second that it was refused or holds no wanted value.
 */
#include "platform/linux/launcher_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Folders = std::optional<std::vector<std::string>>;

// A launcher file and the folders read from it.
struct FoldersCase {
  const char* what;
  std::string_view text;
  // nullopt when the text must be refused; an empty list when it reads but names no folder.
  Folders folders;
};

TEST(SteamLibraryFolders, ReadsTheLibrariesOfEachLayout) {
  // Keys are written in mixed case, as libraryfolders and path are matched without regard to it. A
  // brace too few and one too many fail in different places of ReadBlock: the first meets the end
  // within a block, the second a closing brace at the outermost level.
  const FoldersCase cases[] = {
      {"today's blocks with more than the path",
       R"("libraryfolders"
{
	"0"
	{
		"path"		"/home/u/.local/share/Steam"
		"label"		""
		"apps" { "2460" "123" }
	}
	"1" { "contentid" "42"  "PATH" "/mnt/games/Steam Library" }
})",
       std::vector<std::string>{"/home/u/.local/share/Steam", "/mnt/games/Steam Library"}},
      {"older numbered paths beside other keys",
       R"("LibraryFolders" { "TimeNextStatsReport" "1700000000" "ContentStatsID" "-1"
          "1" "/media/disk/SteamLibrary" "2" "/srv/steam" })",
       std::vector<std::string>{"/media/disk/SteamLibrary", "/srv/steam"}},
      {"escapes, comments, unquoted tokens and conditions",
       "// written by hand\nlibraryfolders { 0 { path \"/a \\\"b\\\"\\\\c\" [$LINUX] } }\n",
       std::vector<std::string>{"/a \"b\"\\c"}},
      {"no libraries", R"("libraryfolders" { })", std::vector<std::string>{}},
      {"a library block without a path", R"("libraryfolders" { "0" { "label" "x" } })",
       std::vector<std::string>{}},
      {"no libraryfolders block", R"("config" { "path" "/x" })", std::nullopt},
      {"a block left open", R"("libraryfolders" { "0" { "path" "/x" })", std::nullopt},
      {"a block closed twice", R"("libraryfolders" { } })", std::nullopt},
      {"a quote left open", R"("libraryfolders" { "0" "/x)", std::nullopt},
      {"a key without a value", R"("libraryfolders" { "0" })", std::nullopt},
      {"an empty file", "", std::nullopt},
      {"binary bytes", std::string_view("\x00\x01\xff{", 4), std::nullopt},
  };
  for (const FoldersCase& c : cases) EXPECT_EQ(SteamLibraryFolders(c.text), c.folders) << c.what;
}

TEST(SteamLibraryFolders, RefusesNestingNoLauncherWrites) {
  std::string deep = "\"libraryfolders\" ";
  for (int i = 0; i < 100000; ++i) deep += "\"k\" { ";
  EXPECT_EQ(SteamLibraryFolders(deep), std::nullopt);
}

struct YamlCase {
  const char* what;
  std::string_view yaml;
  std::optional<std::string> prefix;
};

TEST(LutrisGamePrefix, ReadsThePrefixOfTheGameSection) {
  // The wrong prefixes are placed where a search for the key alone would find them: before the
  // game section and below a deeper key. In the backslash case the break vanishes along with the
  // indent, and only the escaped space on the next line parts a from b.
  const YamlCase cases[] = {
      {"as Lutris writes it",
       "game:\n  arch: win64\n  exe: /home/u/Games/anno/drive_c/1602.exe\n"
       "  prefix: /home/u/Games/anno\ngame_slug: anno\nname: Anno\nrunner: wine\n",
       "/home/u/Games/anno"},
      {"Windows line ends and a comment", "game:\r\n  prefix: /p/x # mine\r\n", "/p/x"},
      {"single-quoted with a quote", "game:\n    prefix: '/home/u/it''s here'\n",
       "/home/u/it's here"},
      {"double-quoted with escapes", "game:\n  prefix: \"/home/u/caf\\xE9\\t\\\"x\\\"\"\n",
       "/home/u/caf\xC3\xA9\t\"x\""},
      {"a long plain value folded over lines",
       "game:\n  prefix: /home/u/Games/a very\n    long name\n  exe: x\n",
       "/home/u/Games/a very long name"},
      {"a double-quoted value broken with a backslash",
       "game:\n  prefix: \"/home/u/Games/a\\\n    \\ b\"\n", "/home/u/Games/a b"},
      {"the value on the next line", "game:\n  prefix:\n    /p/next\n", "/p/next"},
      {"a prefix of another section", "system:\n  prefix: /wrong\ngame:\n  exe: x\n", std::nullopt},
      {"a deeper prefix", "game:\n  args:\n    prefix: /wrong\n  exe: x\n", std::nullopt},
      {"a key that only begins with prefix", "game:\n  prefix_arch: win64\n", std::nullopt},
      {"an empty prefix", "game:\n  prefix: ''\n", ""},
      {"a null prefix", "game:\n  prefix: ~\n", std::nullopt},
      {"a block scalar", "game:\n  prefix: |\n    /p\n", std::nullopt},
      {"a quote left open", "game:\n  prefix: '/p\n", std::nullopt},
      {"a bad escape", "game:\n  prefix: \"\\q\"\n", std::nullopt},
      {"a surrogate escape", "game:\n  prefix: \"\\uD800\"\n", std::nullopt},
      {"no game section", "prefix: /p\n", std::nullopt},
      {"binary bytes", std::string_view("game:\n\x00\xff", 8), std::nullopt},
  };
  for (const YamlCase& c : cases) EXPECT_EQ(LutrisGamePrefix(c.yaml), c.prefix) << c.what;
}

// Lines that each end in an escaping backslash continue one run of backslashes: a file of them
// must take no longer than reading it.
TEST(LutrisGamePrefix, JoinsEscapedLineBreaksInLinearTime) {
  std::string yaml = "game:\n  prefix: \"/a";
  // Each line ends in three backslashes, of which the break takes one, so the run goes 3, 5, 7 and
  // stays odd. Counting it anew for each of 200000 lines would take time growing with the square
  // of their number. No quote closes the value, hence nullopt.
  for (int i = 0; i < 200000; ++i) yaml += "\\\\\\\n   ";
  EXPECT_EQ(LutrisGamePrefix(yaml), std::nullopt);
  // The same on a small scale: the run goes 3, 5, then 4 once the last break is taken, and those
  // two escaped pairs leave two backslashes before b.
  EXPECT_EQ(LutrisGamePrefix("game:\n  prefix: \"/a\\\\\\\n    \\\\\\\n    b\"\n"), "/a\\\\b");
}

TEST(HeroicWinePrefixes, ReadsEachGamesPrefix) {
  // A prefix of another type or at the wrong level gives an empty list, as the JSON itself is
  // sound; broken syntax loses the whole result, even after a good prefix was read, as with the
  // trailing comma.
  const FoldersCase cases[] = {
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
  for (const FoldersCase& c : cases) EXPECT_EQ(HeroicWinePrefixes(c.text), c.folders) << c.what;
}

TEST(HeroicWinePrefixes, RefusesNestingNoLauncherWrites) {
  // Each [ is one more nested call of SkipValue, which gives up beyond kMaxDepth instead of going
  // 100000 calls deep.
  std::string deep = "{\"a\": {\"b\": " + std::string(100000, '[');
  EXPECT_EQ(HeroicWinePrefixes(deep), std::nullopt);
}
