/*
 * Runs SteamLibraryFolders on texts held in memory and compares the whole optional, so that a
 * refusal, an empty list and the order of the folders all count. A table covers the layouts and
 * the malformed texts; a generated text covers deep nesting.
 */
#include "platform/linux/launcher_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Folders = std::optional<std::vector<std::string>>;

// A libraryfolders.vdf and the folders read from it.
struct FoldersCase {
  const char* what;
  // The binary case passes its length, as a view made from that literal alone would stop at the
  // leading zero byte and be empty.
  std::string_view text;
  // An empty vector means a readable libraryfolders block that yields no path; nullopt means the
  // text is malformed or has no such block.
  Folders folders;
};

TEST(SteamLibraryFolders, ReadsTheLibrariesOfEachLayout) {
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
  // Each turn opens a block inside the last, so without the depth check ReadBlock would recurse
  // 100000 calls deep and could exhaust the stack.
  for (int i = 0; i < 100000; ++i) deep += "\"k\" { ";
  EXPECT_EQ(SteamLibraryFolders(deep), std::nullopt);
}
