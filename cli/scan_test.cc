#include "cli/scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/testing/test_prefix.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace {

/// A game installed in a test prefix, and what one scan of it printed.
struct ScanRun {
  TestPrefix prefix;
  std::ostringstream out;
  std::ostringstream err;
  int64_t mines01 = 0;

  ScanRun() {
    GeneratedSavegame game = GenerateSavegame(1, 4096);
    mines01 = game.oreMines;
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/game01.gam", game.bytes);
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/lastgame.gam", "INSEL5");
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/readme.txt", "");
    prefix.AddFile("drive_c/Games/ANNO1602/Game.dat", NameTable({{1, "Nordinsel"}}));
  }

  int Run(std::vector<std::string> args) {
    std::string error;
    std::optional<ScanOptions> options = ParseScanOptions(args, error);
    EXPECT_TRUE(options) << error;
    return RunScan(*options, prefix.Start(), out, err);
  }
  std::string Savegames() { return prefix.Path("drive_c/Games/ANNO1602/SAVEGAME"); }
};

}  // namespace

TEST(Scan, FolderIsListedAsTheWindowListsIt) {
  ScanRun run;
  EXPECT_EQ(run.Run({run.Savegames()}), 0);
  EXPECT_EQ(run.out.str(),
            "game01.gam\tNordinsel\tAnzahl Erzminen: " + std::to_string(run.mines01) +
                "\nlastgame.gam\tlastgame.gam\tAnzahl Erzminen: 0\n");
  EXPECT_EQ(run.err.str(), "");
}

TEST(Scan, JsonNamesEveryField) {
  ScanRun run;
  run.prefix.AddFolder("drive_c/Games/ANNO1602/SAVEGAME/folder.gam");
  EXPECT_EQ(run.Run({"--json", run.Savegames()}), 1);
  std::string json = run.out.str();
  EXPECT_EQ(json.front(), '[');
  EXPECT_NE(json.find("{\"path\": \"" + run.Savegames() +
                      "/game01.gam\", \"file\": "
                      "\"game01.gam\", \"name\": \"Nordinsel\", \"report\": \"Anzahl Erzminen: " +
                      std::to_string(run.mines01) +
                      "\", \"oreMines\": " + std::to_string(run.mines01) + "}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"report\": \"Cannot open file folder.gam\", \"oreMines\": null"),
            std::string::npos)
      << json;
}

TEST(Scan, FileIsAnalysedWhateverItsName) {
  ScanRun run;
  run.prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/game02.txt", "INSEL5");
  run.prefix.AddFile("drive_c/names.dat", NameTable({{2, "Zweite \xC4ra"}}));
  EXPECT_EQ(
      run.Run({"--names", run.prefix.Path("drive_c/names.dat"), run.Savegames() + "/game02.txt"}),
      0);
  EXPECT_EQ(run.out.str(), "game02.txt\tZweite \xC3\x84ra\tAnzahl Erzminen: 0\n");
}

TEST(Scan, WithoutPathsFindsTheGameThroughTheRegistry) {
  ScanRun run;
  run.prefix.WriteGameKey("\"INSTALL_DIR\"=\"C:\\\\Games\\\\ANNO1602\\\\\"");
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("game01.gam\tNordinsel"), std::string::npos);
  EXPECT_TRUE(run.prefix.dialogs.shown.size() == 0);
}

TEST(Scan, FailuresGoToStandardError) {
  struct Case {
    const char* valueLines;
    const char* message;
  };
  const Case cases[] = {
      {"", "Cannot find your 1602 installation directory\n"},
      {"\"INSTALL_DIR\"=\"C:\\\\Elsewhere\"", "Cannot find your 1602 installation directory\n"},
      {"\"INSTALL_DIR\"=dword:00000001", "Invalid data type for 'INSTALL_DIR'\n"},
  };
  for (const Case& c : cases) {
    ScanRun run;
    run.prefix.WriteGameKey(c.valueLines);
    EXPECT_EQ(run.Run({}), 1);
    EXPECT_EQ(run.err.str(), c.message);
    EXPECT_EQ(run.out.str(), "");
  }
  ScanRun outside;
  EXPECT_EQ(outside.Run({"/"}), 1);
  EXPECT_NE(outside.err.str().find("lies on no drive"), std::string::npos);
}

TEST(ScanOptions, UsageErrors) {
  std::string error;
  for (std::vector<std::string> args : {std::vector<std::string>{"--names"}, {"--bogus", "x"}})
    EXPECT_FALSE(ParseScanOptions(args, error)) << args[0];
  std::optional<ScanOptions> options = ParseScanOptions({"--", "--json", "-", "a"}, error);
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->json);
  EXPECT_EQ(options->paths, (std::vector<std::string>{"--json", "-", "a"}));
}

TEST(Scan, BigSavegameCountsAsGenerated) {
  ScanRun run;
  GeneratedSavegame big = GenerateSavegame(5, 3 << 20);
  run.prefix.AddFile("drive_c/big.gam", big.bytes);
  EXPECT_EQ(run.Run({run.prefix.Path("drive_c/big.gam")}), 0);
  EXPECT_EQ(run.out.str(),
            "big.gam\tbig.gam\tAnzahl Erzminen: " + std::to_string(big.oreMines) + "\n");
}

TEST(Scan, FindsTheGameThroughARegistryThatWineWrote) {
  ScanRun run;
  std::ifstream sample("../platform/linux/testdata/user.reg.sample", std::ios::binary);
  ASSERT_TRUE(sample);
  run.prefix.AddFile("user.reg", std::string(std::istreambuf_iterator<char>(sample), {}));
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("game01.gam\tNordinsel"), std::string::npos);
}
