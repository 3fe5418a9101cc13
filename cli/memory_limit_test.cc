// The scan with its address space capped, as `ulimit -v` caps the program.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/scan.h"
#include "platform/testing/address_limit.h"
#include "platform/testing/test_prefix.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

namespace {

// Checks how a scan behaves when memory runs short. Scan parses the arguments, runs RunScan and
// joins what went to both outputs with the exit status into one string, so that a test can search
// or compare the whole outcome. Each test builds its files and scans them without a limit first,
// then repeats the scan inside UnderAddressLimit, whose empty result means that the scan did not
// end.
constexpr size_t kMiB = size_t{1} << 20;

// The report and exit status of a scan of paths with args.
std::string Scan(TestPrefix& prefix, std::vector<std::string> args) {
  std::string error;
  std::optional<ScanOptions> options = ParseScanOptions(args, error);
  StringOutput out, err;
  int status = RunScan(*options, prefix.Start(), prefix.dialogs, out, err);
  // Standard error follows the report here, so an expected text running from the last report line
  // to "exit 1" also shows that nothing was written to err.
  return out.str() + err.str() + "exit " + std::to_string(status) + "\n";
}

}  // namespace

// Tags back to back are an island each: the file's bytes fit where its breakdown does not.
TEST(ScanUnderMemoryLimit, ASavegameWhoseBreakdownFindsNoRoomIsNotReadAndTheNextIsReported) {
  TestPrefix prefix;
  prefix.AddFile("drive_c/s/crowded.gam", CraftedSavegame(CraftedShape::kTagsBackToBack, 4 * kMiB));
  prefix.AddFile("drive_c/s/small.gam", Island({2401, 2403}));
  std::string folder = prefix.Path("drive_c/s");
  // Without the cap both files are read, so a "Cannot read file" below comes from the cap and not
  // from how crowded.gam is made.
  ASSERT_EQ(Scan(prefix, {"--islands", folder}).find("Cannot read file"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    std::string notRead, read;
  };
  for (const Case& c : std::initializer_list<Case>{
           {{"--islands"},
            "crowded.gam\tcrowded.gam\tCannot read file\n",
            "small.gam\tsmall.gam\tAnzahl Erzminen: 2\n\t0\t0\t0\t0\t0\t0\t1\t1\t2\nexit 1\n"},
           {{"--json", "--islands"},
            "\"report\": \"Cannot read file\", \"oreMines\": null, \"islands\": null, "
            "\"structure\": null, \"sha256\": null, \"sameAs\": [], \"mineTilesLeftOut\": null}",
            "\"report\": \"Anzahl Erzminen: 2\", \"oreMines\": 2, \"islands\": ["},
           {{"--html"},
            "data-file=\"crowded.gam\" data-ore-mines=\"\"",
            "data-file=\"small.gam\" data-ore-mines=\"2\""}}) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--jobs", "2", folder});
    std::string what = c.args[0];
    std::optional<std::string> limited =
        UnderAddressLimit(24 * kMiB, [&] { return Scan(prefix, args); });
    ASSERT_TRUE(limited) << what << ": the scan did not end";
    EXPECT_NE(limited->find(c.notRead), std::string::npos) << what << ":\n" << *limited;
    EXPECT_NE(limited->find(c.read), std::string::npos) << what << ":\n" << *limited;
  }
}

// Each giant fits beside what one thread holds, not beside three more of its kind.
TEST(ScanUnderMemoryLimit, TheReportDoesNotHangOnTheThreads) {
  TestPrefix prefix;
  for (int i = 0; i < 4; ++i) {
    prefix.AddFile("drive_c/s/giant" + std::to_string(i) + ".gam", Island({2401}));
    // Growing a file appends zeros, so each giant is 96 MiB with one small island at its start.
    std::filesystem::resize_file(prefix.Path("drive_c/s/giant" + std::to_string(i) + ".gam"),
                                 96 * kMiB);
    prefix.AddFile("drive_c/s/game" + std::to_string(i) + ".gam",
                   GenerateSavegame(i, 300000).bytes);
  }
  std::vector<std::string> args = {"--json", "--islands", "--jobs", "", prefix.Path("drive_c/s")};
  // Index 3 is the empty value after --jobs; it is filled in before each scan, as an empty count
  // is a usage error.
  args[3] = "1";
  std::string unlimited = Scan(prefix, args);
  ASSERT_EQ(unlimited.find("Cannot read file"), std::string::npos) << unlimited;
  for (const char* jobs : {"1", "2", "8"}) {
    args[3] = jobs;
    // The cap is 120 + 64 + 32 = 216 MiB: more than one giant's 96 MiB, less than the 384 MiB of
    // all four. It is the same for 1, 2 and 8 threads, so only their number varies.
    std::optional<std::string> limited = UnderAddressLimit(120 * kMiB + 8 * 8 * kMiB + 32 * kMiB,
                                                           [&] { return Scan(prefix, args); });
    ASSERT_TRUE(limited) << jobs << " jobs: the scan did not end";
    EXPECT_EQ(*limited, unlimited) << jobs << " jobs";
  }
}
