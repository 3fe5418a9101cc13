/*
 * Runs LutrisGamePrefix over small YAML texts and compares the whole optional, so that nullopt,
 * for no usable prefix, stays distinct from an empty string, for a prefix quoted as empty. One
 * loop goes through a table of texts; a further test loads the joining of escaped line breaks with
 * a very long scalar.
 */
#include "platform/linux/launcher_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

struct YamlCase {
  const char* what;
  // A view, so that a case can hold a NUL byte by giving its length: the 8 of the binary case is
  // the six bytes of the section line and two more.
  std::string_view yaml;
  std::optional<std::string> prefix;
};

TEST(LutrisGamePrefix, ReadsThePrefixOfTheGameSection) {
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
  // The odd run loses its last backslash to the break and the next three join it, so it grows 3,
  // 5, 7 and so on.
  for (int i = 0; i < 200000; ++i) yaml += "\\\\\\\n   ";
  // The opening quote is never closed, hence nullopt.
  EXPECT_EQ(LutrisGamePrefix(yaml), std::nullopt);
  // Three backslashes lose one, three more make five, which lose one again: the four left unescape
  // to two.
  EXPECT_EQ(LutrisGamePrefix("game:\n  prefix: \"/a\\\\\\\n    \\\\\\\n    b\"\n"), "/a\\\\b");
}
