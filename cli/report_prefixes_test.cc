/*
 * Pins the listing of PrintPrefixes byte for byte, its exit status with a working and a failing
 * output, and on which platforms the option is accepted.
 */
#include "cli/report_prefixes.h"

#include <gtest/gtest.h>

#include "cli/options.h"
#include "cli/testing/failing_output.h"
#include "cli/usage.h"

TEST(PrefixListing, PrefixesAreListedOneALineWithTheOneInUseMarked) {
  std::string error;
  // Only where prefixes are looked for; on Windows the option is unknown.
  std::optional<ScanOptions> listing = ParseScanOptions({"--prefixes"}, error);
  EXPECT_EQ(listing && listing->prefixes, kPlatformUsage.listsPrefixes);
  // The awkward values are a tab and an invalid byte FF in a folder, written as \t and U+FFFD, and
  // the Windows-1252 byte E9, which becomes C3 A9.
  std::vector<PrefixLine> prefixes = {
      {false, EntryPresence::kNoKey, "Wine", "/home/u/.wine", std::nullopt},
      {true, EntryPresence::kValue, "Steam", "/home/u/Steam/pfx", "C:\\Spiele\\"},
      {false, EntryPresence::kKeyOnly, "Lutris", "/home/u/Games/a\tb\xFF", std::nullopt},
      {false, EntryPresence::kValue, "Bottles", "/b", "C:\\caf\xE9"}};
  StringOutput out, err;
  EXPECT_EQ(PrintPrefixes(prefixes, out, err), 0);
  EXPECT_EQ(out.str(),
            "-\tnone\tWine\t/home/u/.wine\t-\n"
            "used\tgame\tSteam\t/home/u/Steam/pfx\tC:\\\\Spiele\\\\\n"
            "-\tkey\tLutris\t/home/u/Games/a\\tb\xEF\xBF\xBD\t-\n"
            "-\tgame\tBottles\t/b\tC:\\\\caf\xC3\xA9\n");
  EXPECT_EQ(err.str(), "");
  FailingOutput failed;
  EXPECT_EQ(PrintPrefixes(prefixes, failed, err), 1);
  // err was still empty after the first listing, so this is the failed one's message alone.
  EXPECT_EQ(err.str(), "tarnoquell-scan: cannot write to standard output\n");
}
