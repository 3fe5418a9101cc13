#include "cli/scan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/testing/test_prefix.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace {

const char kSavegames[] = "C:\\Games\\ANNO1602\\SAVEGAME";

/// A game installed on the fake platform, and what one scan of it printed.
struct ScanRun {
  ScriptedDialogs dialogs;
  FakePlatform platform{dialogs};
  std::ostringstream out;
  std::ostringstream err;
  int64_t mines01 = 0;

  ScanRun() {
    GeneratedSavegame game = GenerateSavegame(1, 4096);
    mines01 = game.oreMines;
    platform.AddFile(Savegames() + "\\game01.gam", game.bytes);
    platform.AddFile(Savegames() + "\\lastgame.gam", "INSEL5");
    platform.AddFile(Savegames() + "\\readme.txt", "");
    platform.AddFile("C:\\Games\\ANNO1602\\Game.dat", NameTable({{1, "Nordinsel"}}));
  }

  int Run(std::vector<std::string> args) {
    std::string error;
    std::optional<ScanOptions> options = ParseScanOptions(args, error);
    EXPECT_TRUE(options) << error;
    return RunScan(*options, platform, out, err);
  }
  static std::string Savegames() { return kSavegames; }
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
  run.platform.AddFolder(run.Savegames() + "\\folder.gam");
  EXPECT_EQ(run.Run({"--json", run.Savegames()}), 1);
  std::string json = run.out.str();
  EXPECT_EQ(json.front(), '[');
  EXPECT_NE(json.find("{\"path\": \"C:\\\\Games\\\\ANNO1602\\\\SAVEGAME\\\\game01.gam\", \"file\": "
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
  run.platform.AddFile(run.Savegames() + "\\game02.txt", "INSEL5");
  run.platform.AddFile("C:\\names.dat", NameTable({{2, "Zweite \xC4ra"}}));
  EXPECT_EQ(run.Run({"--names", "C:\\names.dat", run.Savegames() + "\\game02.txt"}), 0);
  EXPECT_EQ(run.out.str(), "game02.txt\tZweite \xC3\x84ra\tAnzahl Erzminen: 0\n");
}

TEST(Scan, WithoutPathsFindsTheGameThroughTheRegistry) {
  ScanRun run;
  run.platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Games\\ANNO1602\\";
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("game01.gam\tNordinsel"), std::string::npos);
  EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST(Scan, FailuresGoToStandardError) {
  const std::optional<Text> installDirs[] = {std::nullopt, "C:\\Elsewhere"};
  for (const std::optional<Text>& installDir : installDirs) {
    ScanRun run;
    if (installDir) run.platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = *installDir;
    EXPECT_EQ(run.Run({}), 1);
    EXPECT_EQ(run.err.str(), "Cannot find your 1602 installation directory\n");
    EXPECT_EQ(run.out.str(), "");
  }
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
  run.platform.AddFile("C:\\big.gam", big.bytes);
  EXPECT_EQ(run.Run({"C:\\big.gam"}), 0);
  EXPECT_EQ(run.out.str(),
            "big.gam\tbig.gam\tAnzahl Erzminen: " + std::to_string(big.oreMines) + "\n");
}

// The same scan over a real Wine prefix: host paths in and out, and the registry file.
struct WineScanRun {
  TestPrefix prefix;
  std::ostringstream out;
  std::ostringstream err;

  WineScanRun() {
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/game01.gam", GenerateSavegame(1, 4096).bytes);
    prefix.AddFile("drive_c/Games/ANNO1602/Game.dat", NameTable({{1, "Nordinsel"}}));
  }
  int Run(std::vector<std::string> paths) {
    ScanOptions options;
    options.json = true;
    options.paths = std::move(paths);
    return RunScan(options, prefix.Start(), out, err);
  }
};

TEST(ScanOnWine, TakesAndGivesHostPaths) {
  WineScanRun run;
  std::string folder = run.prefix.Path("drive_c/Games/ANNO1602/SAVEGAME");
  EXPECT_EQ(run.Run({folder}), 0);
  EXPECT_NE(run.out.str().find("\"path\": \"" + folder + "/game01.gam\""), std::string::npos)
      << run.out.str();
  WineScanRun outside;
  EXPECT_EQ(outside.Run({"/"}), 1);
  EXPECT_NE(outside.err.str().find("lies on no drive"), std::string::npos);
}

TEST(ScanOnWine, RegistryErrorsGoToStandardError) {
  WineScanRun run;
  run.prefix.WriteGameKey("\"INSTALL_DIR\"=dword:00000001");
  EXPECT_EQ(run.Run({}), 1);
  EXPECT_EQ(run.err.str(), "Invalid data type for 'INSTALL_DIR'\n");
  EXPECT_EQ(run.out.str(), "");
}

TEST(ScanOnWine, FindsTheGameThroughARegistryThatWineWrote) {
  WineScanRun run;
  std::ifstream sample("../platform/linux/testdata/user.reg.sample", std::ios::binary);
  ASSERT_TRUE(sample);
  run.prefix.AddFile("user.reg", std::string(std::istreambuf_iterator<char>(sample), {}));
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("\"name\": \"Nordinsel\""), std::string::npos);
}
