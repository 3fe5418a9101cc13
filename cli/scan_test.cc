/*
 * Scans a made-up game installation held by a fake platform and compares the exit status, the
 * report and the messages with what the savegame generator says the files contain. Each test
 * builds a fresh fixture, adds files, folders or registry values to it, and then starts a run,
 * which sends the arguments through the option parser and on to RunScan. The output strings and
 * the counts of opened files live in the fixture and grow from run to run, so a test that scans
 * repeatedly clears the strings in between.
 */
#include "cli/scan.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <regex>
#include <sstream>

#include "cli/testing/failing_output.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"
#include "savegen/chunks.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace {

const char kSavegames[] = "C:\\Games\\ANNO1602\\SAVEGAME";

/// The fake platform that counts how often each file was opened.
class CountingPlatform : public FakePlatform {
 public:
  using FakePlatform::FakePlatform;
  // Savegames are opened on the scan's threads.
  std::unique_ptr<InputFile> OpenFile(const Text& path) override {
    // The lock is kept until the base class has returned, so the fake's own opening is serialised
    // too, not just the count.
    std::lock_guard lock(openedLock);
    // The count goes up before the file is opened, so an attempt that fails counts as well. The
    // entry is filed under Key(path), and a lookup has to go through Key too.
    ++opened[Key(path)];
    return FakePlatform::OpenFile(path);
  }
  /// Opens by key.
  std::map<Text, int> opened;
  // Guards opened while the scan's threads run; the tests read the map without it once Run has
  // returned.
  std::mutex openedLock;
};

/// A game installed on the fake platform, and what one scan of it printed.
struct ScanRun {
  ScriptedDialogs dialogs;
  CountingPlatform platform;
  StringOutput out;
  StringOutput err;
  // The ore mines the generator put into game01.gam, which a report on that file has to show.
  int64_t mines01 = 0;

  // Game.dat lies one folder above the savegames and names number 1 alone: game01.gam is shown as
  // Nordinsel, while lastgame.gam has no number and keeps its file name. The text file is there to
  // be left out of a folder's listing.
  ScanRun() {
    GeneratedSavegame game = GenerateSavegame(1, 4096);
    mines01 = game.oreMines;
    platform.AddFile(Savegames() + "\\game01.gam", game.bytes);
    platform.AddFile(Savegames() + "\\lastgame.gam", "INSEL5");
    platform.AddFile(Savegames() + "\\readme.txt", "");
    platform.AddFile("C:\\Games\\ANNO1602\\Game.dat", NameTable({{1, "Nordinsel"}}));
  }

  // Sends args through the real parser, so a test covers the option's spelling as well as its
  // effect. Neither out nor err is cleared here: a second run on the same fixture appends to the
  // first one's text.
  int Run(std::vector<std::string> args) {
    std::string error;
    std::optional<ScanOptions> options = ParseScanOptions(args, error);
    EXPECT_TRUE(options) << error;
    return RunScan(*options, platform, dialogs, out, err);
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
  // A folder whose name ends in .gam gets into the listing but cannot be opened. It becomes an
  // entry whose oreMines is null, not 0, and it alone turns the exit status to 1.
  run.platform.AddFolder(run.Savegames() + "\\folder.gam");
  EXPECT_EQ(run.Run({"--json", run.Savegames()}), 1);
  std::string json = run.out.str();
  EXPECT_EQ(json.front(), '[');
  EXPECT_NE(json.find("{\"path\": \"C:\\\\Games\\\\ANNO1602\\\\SAVEGAME\\\\game01.gam\", \"file\": "
                      "\"game01.gam\", \"name\": \"Nordinsel\", \"report\": \"Anzahl Erzminen: " +
                      std::to_string(run.mines01) + "\", \"oreMines\": " +
                      std::to_string(run.mines01) + ", \"structure\": \"whole\", \"sha256\": \""),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"report\": \"Cannot open file folder.gam\", \"oreMines\": null"),
            std::string::npos)
      << json;
}

// The .gam ending matters when a folder is listed, not for a file named outright. The 2 in
// game02.txt picks the second name of the --names table, whose Windows-1252 byte C4 is printed as
// the UTF-8 bytes C3 84.
TEST(Scan, FileIsAnalysedWhateverItsName) {
  ScanRun run;
  run.platform.AddFile(run.Savegames() + "\\game02.txt", "INSEL5");
  run.platform.AddFile("C:\\names.dat", NameTable({{2, "Zweite \xC4ra"}}));
  EXPECT_EQ(run.Run({"--names", "C:\\names.dat", run.Savegames() + "\\game02.txt"}), 0);
  EXPECT_EQ(run.out.str(), "game02.txt\tZweite \xC3\x84ra\tAnzahl Erzminen: 0\n");
}

TEST(Scan, WithoutPathsFindsTheGameThroughTheRegistry) {
  ScanRun run;
  // The value ends in a backslash, and the savegame folder is still found below it.
  run.platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Games\\ANNO1602\\";
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("game01.gam\tNordinsel"), std::string::npos);
  EXPECT_TRUE(run.dialogs.shown.empty());
}

TEST(Scan, FailuresGoToStandardError) {
  // The first case leaves the registry value out, the second names a folder that the fake platform
  // does not have. Both must end in the same message, with nothing on out.
  const std::optional<Text> installDirs[] = {std::nullopt, "C:\\Elsewhere"};
  for (const std::optional<Text>& installDir : installDirs) {
    ScanRun run;
    if (installDir) run.platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = *installDir;
    EXPECT_EQ(run.Run({}), 1);
    EXPECT_EQ(
        run.err.str(),
        "tarnoquell-scan: Cannot find your 1602 installation directory; name the savegames or "
        "their folder as PATH\n");
    EXPECT_EQ(run.out.str(), "");
  }
}

// Savegames are read on several threads, the first ones big and the last ones small so that
// these finish first: the report is the listing's, byte for byte, however many threads read.
TEST(Scan, ThreadsKeepTheListingsOrder) {
  const size_t sizes[] = {4 << 20, 2 << 20, 1 << 20, 300000, 4096, 100, 20, 0};
  ScanRun run;
  std::string wanted;
  for (size_t i = 0; i < std::size(sizes); ++i) {
    GeneratedSavegame game = GenerateSavegame(i, sizes[i]);
    Text name = "s" + std::to_string(i) + ".gam";
    run.platform.AddFile("C:\\Order\\" + name, game.bytes);
    wanted += name + "\t" + name + "\tAnzahl Erzminen: " + std::to_string(game.oreMines) + "\n";
    // This file opens but cannot be read to its end. It is wanted between s3.gam and s4.gam, so a
    // failed read keeps its place in the order, and it is why the runs below return 1 with nothing
    // on err.
    if (i == 3) {
      run.platform.AddShortReadFile("C:\\Order\\s3x.gam", 50, "INSEL5");
      wanted += "s3x.gam\ts3x.gam\tCannot read file\n";
    }
  }
  // One thread gives the plain sequential case, and 16 are more than the nine files to read. The
  // fixture is shared by the four runs, so both strings are emptied before each.
  for (const char* jobs : {"1", "2", "3", "16"}) {
    run.out.clear();
    run.err.clear();
    EXPECT_EQ(run.Run({"--jobs", jobs, "C:\\Order"}), 1) << jobs;
    EXPECT_EQ(run.out.str(), wanted) << jobs;
    EXPECT_EQ(run.err.str(), "") << jobs;
  }
}

TEST(Scan, BigSavegameCountsAsGenerated) {
  ScanRun run;
  GeneratedSavegame big = GenerateSavegame(5, 3 << 20);
  run.platform.AddFile("C:\\big.gam", big.bytes);
  EXPECT_EQ(run.Run({"C:\\big.gam"}), 0);
  EXPECT_EQ(run.out.str(),
            "big.gam\tbig.gam\tAnzahl Erzminen: " + std::to_string(big.oreMines) + "\n");
}

TEST(Scan, HelpAndVersionGoToStandardOutput) {
  ScanRun help;
  // A folder is named beside --help, yet out must equal the usage text exactly: asking for help
  // keeps the scan from running.
  EXPECT_EQ(help.Run({"--help", help.Savegames()}), 0);
  EXPECT_EQ(help.out.str(), ScanUsage());
  EXPECT_EQ(help.err.str(), "");
  ScanRun version;
  EXPECT_EQ(version.Run({"--version"}), 0);
  EXPECT_TRUE(
      std::regex_match(version.out.str(), std::regex("tarnoquell-scan [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << version.out.str();
}

// Covers the two report formats and the two informational texts, since each is written to out.
// RunScan is called directly because Run would pass the fixture's own working output instead of
// the failing one.
TEST(Scan, AReportThatCannotBeWrittenFails) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{kSavegames}, {"--json", kSavegames}, {"--help"}, {"--version"}}) {
    ScanRun run;
    FailingOutput out;
    std::string error;
    EXPECT_EQ(RunScan(*ParseScanOptions(args, error), run.platform, run.dialogs, out, run.err), 1)
        << args[0];
    EXPECT_EQ(run.err.str(), "tarnoquell-scan: cannot write to standard output\n") << args[0];
  }
}

// The spellings differ in slashes, in case and in leaving out the drive, which is then taken to be
// C. The search text starts at the tab before the display name, so the spelling of the file field
// stays open, while finding Nordinsel proves that Game.dat was reached from that path too.
TEST(Scan, WindowsPathsAreResolvedAsTheWindowResolvesThem) {
  for (const char* path :
       {"C:\\Games\\ANNO1602\\SAVEGAME\\game01.gam", "c:/games/anno1602/SaveGame/game01.gam",
        "\\Games\\ANNO1602\\SAVEGAME\\game01.gam"}) {
    ScanRun run;
    EXPECT_EQ(run.Run({path}), 0) << path;
    EXPECT_NE(run.out.str().find("\tNordinsel\tAnzahl Erzminen: " + std::to_string(run.mines01)),
              std::string::npos)
        << path << ": " << run.out.str();
  }
}

// A drive is one ASCII letter with the colon directly behind it: a digit does not count, nor does
// a letter of two UTF-8 bytes. Putting ./ in front makes a host file called C:x reachable. The
// empty path and the single C check that short input is taken as a host path.
TEST(ScanPaths, WindowsOrHost) {
  for (const char* windows : {"C:\\x", "c:x", "C:", "\\x", "\\\\server\\share", "z:/x"})
    EXPECT_TRUE(IsWindowsPath(windows)) << windows;
  for (const char* host : {"./C:x", "x", "/x", "1:x", "", "C", "\xC3\x84:x"})
    EXPECT_FALSE(IsWindowsPath(host)) << host;
}

TEST(Scan, EachNameTableIsReadOncePerRun) {
  ScanRun run;
  run.platform.AddFile(kSavegames + std::string("\\game02.gam"), "INSEL5");
  // The folder is given twice and one of its files once more, yet Game.dat may be opened a single
  // time: the table is kept for the whole run, not per path or per savegame.
  EXPECT_EQ(run.Run({kSavegames, kSavegames + std::string("\\game02.gam"), kSavegames}), 0);
  EXPECT_EQ(run.platform.opened[run.platform.Key("C:\\Games\\ANNO1602\\Game.dat")], 1);
  ScanRun named;
  named.platform.AddFile("C:\\names.dat", NameTable({{1, "Benannt"}}));
  EXPECT_EQ(named.Run({"--names", "C:\\names.dat", kSavegames}), 0);
  EXPECT_EQ(named.platform.opened[named.platform.Key("C:\\names.dat")], 1);
  // A table given with --names replaces the game's own, which is then not even opened.
  EXPECT_EQ(named.platform.opened.count(named.platform.Key("C:\\Games\\ANNO1602\\Game.dat")), 0);
  EXPECT_NE(named.out.str().find("game01.gam\tBenannt\t"), std::string::npos) << named.out.str();
}

TEST(Scan, APathThatGivesNoSavegameSaysWhy) {
  struct Case {
    const char* what;
    std::vector<Text> entries;
    const char* reason;
  };
  // The first listing has entries but none that ends in .gam; game.gam.txt merely contains it. The
  // second is empty, without even the . and .. entries, and that is reported as a folder that
  // cannot be listed.
  for (const Case& c :
       std::initializer_list<Case>{{"no savegames",
                                    {".", "..", "readme.txt", "game.gam.txt"},
                                    "no savegames (.gam files) in this folder"},
                                   {"nothing listed", {}, "the folder cannot be listed"}}) {
    ScanRun run;
    run.platform.AddFolder("C:\\Leer");
    run.platform.listingOrder[run.platform.Key("C:\\Leer")] = c.entries;
    // The useless folder comes first, so the report on the second path shows that the run goes on
    // after it, with the failure kept in the exit status.
    EXPECT_EQ(run.Run({"C:\\Leer", kSavegames}), 1) << c.what;
    EXPECT_EQ(run.err.str(), std::string("tarnoquell-scan: C:\\Leer: ") + c.reason + "\n");
    EXPECT_NE(run.out.str().find("game01.gam\tNordinsel"), std::string::npos) << c.what;
  }
  // Without paths the message names the folder the scan itself put together, INSTALL_DIR plus a
  // lower-case savegame. The file was added below SAVEGAME, so the lookup ignores case.
  ScanRun emptyGame;
  emptyGame.platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Leer";
  emptyGame.platform.AddFile("C:\\Leer\\SAVEGAME\\notes.txt", "");
  EXPECT_EQ(emptyGame.Run({}), 1);
  EXPECT_EQ(emptyGame.err.str(),
            "tarnoquell-scan: C:\\Leer\\savegame: no savegames (.gam files) in this folder\n");
}

TEST(Scan, ANamesFileThatCannotBeReadIsAUsageError) {
  const struct {
    const char* given;
    const char* shown;
  } cases[] = {{"C:\\fehlt.dat", "C:\\fehlt.dat"},
               {"C:\\Games", "C:\\Games"},
               {"/nirgends/names.dat", "/nirgends/names.dat"},
               {"C:\\zwei\nZeilen\x01\xFF.dat", "C:\\zwei\\nZeilen\\x01\xEF\xBF\xBD.dat"}};
  // A missing file and a folder are refused alike, before any report is written. In the last case
  // the message stays on one line: the newline is shown as \n, the byte 01 as \x01, and FF, which
  // is not valid UTF-8, as the replacement character EF BF BD.
  for (const auto& c : cases) {
    ScanRun run;
    EXPECT_EQ(run.Run({"--names", c.given, kSavegames}), kUsageError) << c.given;
    EXPECT_EQ(run.err.str(), std::string("tarnoquell-scan: ") + c.shown +
                                 ": the name table given with --names cannot be opened\n");
    EXPECT_EQ(run.out.str(), "");
  }
}

// Nor a control a terminal acts on: a competitor's name cannot retitle or clear the organiser's
// terminal (ESC, BEL, DEL, and 0x9D, which Windows-1252 leaves as the C1 control U+009D).
TEST(Scan, TabSeparatedFieldsHoldNoSeparatorNorControl) {
  ScanRun run;
  run.platform.AddFile("C:\\Games\\ANNO1602\\Game.dat",
                       NameTable({{1, "Tab\there, back\\slash\nand\x1b]0;t\x07\x1b[2J\x7f\x9d"}}));
  // The second path does not exist, so its name has to be escaped in three places: the file field,
  // the display name and the text of the report. A backslash is doubled, so a real one can be told
  // from the start of an escape.
  EXPECT_EQ(run.Run({kSavegames + std::string("\\game01.gam"), "C:\\x\\a\tb\rc\x1b.gam"}), 1);
  EXPECT_EQ(run.out.str(),
            "game01.gam\tTab\\there, back\\\\slash\\nand\\x1b]0;t\\x07\\x1b[2J\\x7f\\x9d\t"
            "Anzahl Erzminen: " +
                std::to_string(run.mines01) +
                "\na\\tb\\rc\\x1b.gam\ta\\tb\\rc\\x1b.gam\tCannot open file a\\tb\\rc\\x1b.gam\n");
}

namespace {

// An island with known fields and ore mines, then one cut behind its height: "islands.gam".
std::string TwoIslands() {
  std::string island = Island({2401, 2403}, {2403});
  // Bytes 20 to 22 are number 7, width 42 and height 17. Behind a skipped byte come x and y, low
  // byte first: 34 12 is 0x1234 or 4660, and FF 01 is 0x01FF or 511. The explicit length 8 keeps
  // the zero byte from ending the text.
  island.replace(20, 8, std::string("\x07\x2A\x11\x00\x34\x12\xFF\x01", 8));
  // Keeping 23 bytes leaves number, width and height, here 1, 2 and 3, and nothing of x and y.
  std::string cut = Island({}).substr(0, 23);
  cut.replace(20, 3, "\x01\x02\x03");
  return island + cut;
}

}  // namespace

TEST(Scan, IslandsFollowTheirSavegameLine) {
  ScanRun run;
  run.platform.AddFile("C:\\islands.gam", TwoIslands());
  // An island's line starts with a tab: offset, number, width, height, x, y, mines of 2401, mines
  // of 2403 and their sum. The second island starts at 200, where the first one ends, and shows -
  // for the two fields cut off. The missing file gets no island lines and causes the status 1.
  EXPECT_EQ(run.Run({"--islands", "C:\\islands.gam", "C:\\missing.gam"}), 1);
  EXPECT_EQ(run.out.str(),
            "islands.gam\tislands.gam\tAnzahl Erzminen: 3\n"
            "\t0\t7\t42\t17\t4660\t511\t1\t2\t3\n"
            "\t200\t1\t2\t3\t-\t-\t0\t0\t0\n"
            "missing.gam\tmissing.gam\tCannot open file missing.gam\n");
}

TEST(Scan, IslandsInJson) {
  ScanRun run;
  run.platform.AddFile("C:\\islands.gam", TwoIslands());
  run.platform.AddFile("C:\\none.gam", "no island");
  // The three files separate the empty cases: a cut field is null inside its island, a readable
  // file without islands has an empty list, and a file that was not opened has null for the list,
  // the structure and the digest. cutAt is 200 for the first file, the offset of its unfinished
  // island.
  EXPECT_EQ(run.Run({"--json", "--islands", "C:\\islands.gam", "C:\\none.gam", "C:\\missing.gam"}),
            1);
  std::string json = run.out.str();
  EXPECT_NE(
      json.find(
          "\"oreMines\": 3, \"islands\": [\n"
          "  {\"offset\": 0, \"number\": 7, \"width\": 42, \"height\": 17, \"x\": "
          "4660, \"y\": 511, \"mines2401\": 1, \"mines2403\": 2, \"oreMines\": 3, "
          "\"walkCut\": false, \"mineTiles\": [{\"id\": 2401, \"x\": 4660, \"y\": 511}, "
          "{\"id\": 2403, \"x\": 4660, \"y\": 511}, {\"id\": 2403, \"x\": 4660, \"y\": 511}]},\n"
          "  {\"offset\": 200, \"number\": 1, \"width\": 2, \"height\": 3, \"x\": null, "
          "\"y\": null, \"mines2401\": 0, \"mines2403\": 0, \"oreMines\": 0, "
          "\"walkCut\": true, \"mineTiles\": []}\n ], \"structure\": \"cut\", \"cutAt\": 200, "
          "\"sha256\": \""),
      std::string::npos)
      << json;
  EXPECT_NE(json.find("\", \"sameAs\": [], \"mineTilesLeftOut\": 0}"), std::string::npos) << json;
  EXPECT_NE(json.find("\"oreMines\": 0, \"islands\": [], \"structure\": \"cut\", \"cutAt\": 0, "),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"oreMines\": null, \"islands\": null, \"structure\": null, "
                      "\"sha256\": null, \"sameAs\": [], \"mineTilesLeftOut\": null}"),
            std::string::npos)
      << json;
}

// The same bytes sent under three names are told as such, each naming the others in listing
// order; the digest is that of the bytes, whatever they hold.
TEST(Scan, JsonTellsWhatEachFileIsBesideItsCount) {
  ScanRun run;
  std::string whole = GenerateSavegame(2, 3000).bytes;
  for (const char* name : {"C:\\a.gam", "C:\\b.gam", "C:\\d.gam"})
    run.platform.AddFile(name, "abc\n");
  // The cut file sits between the equal ones, so the sameAs lists also show that a different file
  // is passed over. Neither a cut structure nor none is a failure: the run still returns 0.
  run.platform.AddFile("C:\\c.gam", whole.substr(0, 2500));
  EXPECT_EQ(run.Run({"--json", "C:\\a.gam", "C:\\b.gam", "C:\\c.gam", "C:\\d.gam"}), 0);
  const std::string abc =
      "\"structure\": \"none\", "
      "\"sha256\": \"edeaaff3f1774ad2888673770c6d64097e391bc362d7d6fb34982ddf0efd18cb\", ";
  std::string json = run.out.str();
  for (const char* sameAs :
       {"[\"b.gam\", \"d.gam\"]", "[\"a.gam\", \"d.gam\"]", "[\"a.gam\", \"b.gam\"]"})
    EXPECT_NE(json.find(abc + "\"sameAs\": " + sameAs + "}"), std::string::npos) << sameAs << json;
  EXPECT_NE(json.find("\"structure\": \"cut\", \"cutAt\": "), std::string::npos) << json;
  // Without --islands neither mineTiles nor mineTilesLeftOut may appear; this one search covers
  // both names.
  EXPECT_EQ(json.find("mineTiles"), std::string::npos) << json;
}

TEST(Scan, IslandsAddUpToTheReport) {
  ScanRun run;
  GeneratedSavegame game = GenerateSavegame(4, 200000);
  run.platform.AddFile("C:\\big.gam", game.bytes);
  EXPECT_EQ(run.Run({"--islands", "C:\\big.gam"}), 0);
  std::istringstream lines(run.out.str());
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "big.gam\tbig.gam\tAnzahl Erzminen: " + std::to_string(game.oreMines));
  int64_t sum = 0;
  size_t islands = 0;
  while (std::getline(lines, line)) {
    // at() throws when the report has more island lines than were generated, and the size check
    // after the loop catches too few.
    const GeneratedIsland& want = game.eachIsland.at(islands++);
    std::ostringstream expected;
    // The int{} conversions make byte-sized fields print as numbers instead of characters.
    expected << '\t' << want.offset << '\t' << int{want.number} << '\t' << int{want.width} << '\t'
             << int{want.height} << '\t' << want.x << '\t' << want.y << '\t' << want.mines2401
             << '\t' << want.mines2403 << '\t' << want.mines2401 + want.mines2403;
    EXPECT_EQ(line, expected.str());
    sum += want.mines2401 + want.mines2403;
  }
  EXPECT_EQ(islands, game.eachIsland.size());
  EXPECT_EQ(sum, game.oreMines);
}

TEST(Scan, VerboseTellsWhereTheGameWasFoundOnStandardError) {
  // Both runs have the same registry and source, so --verbose is the one difference: it adds two
  // lines to err and must leave the report on out unchanged.
  ScanRun quiet, verbose;
  for (ScanRun* run : {&quiet, &verbose}) {
    run->platform.registry["Software\\ANNO1602"]["INSTALL_DIR"] = "C:\\Games\\ANNO1602\\";
    run->platform.source = {"Wine prefix (Steam)", "/home/u/pfx"};
  }
  std::string error;
  EXPECT_TRUE(ParseScanOptions({"-v"}, error)->verbose);
  EXPECT_EQ(quiet.Run({}), 0);
  EXPECT_EQ(verbose.Run({"--verbose"}), 0);
  EXPECT_EQ(verbose.out.str(), quiet.out.str());
  EXPECT_EQ(quiet.err.str(), "");
  EXPECT_EQ(verbose.err.str(),
            "tarnoquell-scan: Wine prefix (Steam): /home/u/pfx\n"
            "tarnoquell-scan: savegame folder: C:\\Games\\ANNO1602\\savegame\n");
}
