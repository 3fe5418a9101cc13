// tarnoquell-scan over a real Wine prefix: host paths in and out, and the registry file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/scan.h"
#include "platform/linux/code_page.h"
#include "platform/sha256.h"
#include "platform/testing/test_prefix.h"
#include "savegen/chunks.h"
#include "savegen/name_table.h"
#include "savegen/savegame_generator.h"

namespace {

/// text quoted as a JSON string, for a text without quote, backslash or control character.
std::string JsonText(const std::string& text) { return "\"" + text + "\""; }

/// The JSON facts of a whole savegame with these bytes, sent once.
std::string WholeOnce(const std::string& bytes) {
  // Builds the part of an entry that follows oreMines, up to but not including the closing brace.
  // It fits a run without --islands in which no other file has the same bytes, since sameAs is
  // written as empty.
  std::array<uint8_t, 32> digest =
      Sha256({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  return ", \"structure\": \"whole\", \"sha256\": \"" + HexDigits(digest) + "\", \"sameAs\": []";
}

// A Wine prefix on the real file system with one game on drive C, and the output of the scans made
// of it. Like the output strings of any fixture that is used twice, out and err keep growing until
// a test clears them.
struct WineScanRun {
  TestPrefix prefix;
  StringOutput out;
  StringOutput err;
  int64_t mines01 = 0;
  // The structure, digest and sameAs text expected for game01.gam, valid while no copy of it is in
  // the same run.
  std::string facts01;

  WineScanRun() {
    GeneratedSavegame game = GenerateSavegame(1, 4096);
    mines01 = game.oreMines;
    facts01 = WholeOnce(game.bytes);
    prefix.AddFile("drive_c/Games/ANNO1602/SAVEGAME/game01.gam", game.bytes);
    prefix.AddFile("drive_c/Games/ANNO1602/Game.dat", NameTable({{1, "Nordinsel"}}));
  }
  // Fills the options directly, without the parser, so what is not set here keeps its default. The
  // report is JSON unless json is false. currentDir is the Windows folder the platform starts in,
  // from which relative paths are resolved.
  int Run(std::vector<std::string> paths, bool json = true, const Text& currentDir = "C:\\") {
    ScanOptions options;
    options.json = json;
    options.paths = std::move(paths);
    return RunScan(options, prefix.Start(currentDir), prefix.dialogs, out, err);
  }
};

}  // namespace

TEST(ScanOnWine, TakesAndGivesHostPaths) {
  WineScanRun run;
  std::string folder = run.prefix.Path("drive_c/Games/ANNO1602/SAVEGAME");
  // A host folder must come back as a host path, joined with a slash, not as its Windows form on
  // drive C.
  EXPECT_EQ(run.Run({folder}), 0);
  EXPECT_NE(run.out.str().find("\"path\": \"" + folder + "/game01.gam\""), std::string::npos)
      << run.out.str();
  WineScanRun outside;
  // A folder given by host path has to lie on one of the prefix's drives. Wine setups often map a
  // drive to the root, but this prefix has none that reaches it.
  EXPECT_EQ(outside.Run({"/"}), 1);
  EXPECT_NE(outside.err.str().find("lies on no drive"), std::string::npos);
}

TEST(ScanOnWine, RegistryErrorsGoToStandardError) {
  WineScanRun run;
  // The value exists but is a number where a path is needed. That is told with a message of its
  // own, not as a game that was not found.
  run.prefix.WriteGameKey("\"INSTALL_DIR\"=dword:00000001");
  EXPECT_EQ(run.Run({}), 1);
  EXPECT_EQ(run.err.str(), "tarnoquell-scan: Invalid data type for 'INSTALL_DIR'\n");
  EXPECT_EQ(run.out.str(), "");
}

TEST(ScanOnWine, FindsTheGameThroughARegistryThatWineWrote) {
  WineScanRun run;
  // The path is relative, so the test has to start in a folder beside platform. The ASSERT ends
  // the test if the sample does not open, since user.reg would otherwise be written empty and the
  // failure would point at the registry reader.
  std::ifstream sample("../platform/linux/testdata/user.reg.sample", std::ios::binary);
  ASSERT_TRUE(sample);
  run.prefix.AddFile("user.reg", std::string(std::istreambuf_iterator<char>(sample), {}));
  EXPECT_EQ(run.Run({}), 0);
  EXPECT_NE(run.out.str().find("\"name\": \"Nordinsel\""), std::string::npos);
}

TEST(ScanOnWine, WindowsPathsAreFoundInThePrefix) {
  // With SAVEGAME as current folder, C:game01.gam and C:. are relative to it, C:..\SAVEGAME climbs
  // out and back in, and a leading backslash starts at the root of the current drive. The
  // lower-case spelling must match although the host's file names differ in case. The folder holds
  // a single savegame, so naming it or the file prints the same line.
  for (const char* path :
       {"C:game01.gam", "C:\\Games\\ANNO1602\\SAVEGAME", "\\GAMES\\anno1602\\savegame\\game01.gam",
        "C:.", "C:..\\SAVEGAME", "C:/Games/ANNO1602/SAVEGAME/game01.gam"}) {
    WineScanRun run;
    EXPECT_EQ(run.Run({path}, false, "C:\\Games\\ANNO1602\\SAVEGAME"), 0)
        << path << ": " << run.err.str();
    EXPECT_EQ(run.out.str(),
              "game01.gam\tNordinsel\tAnzahl Erzminen: " + std::to_string(run.mines01) + "\n")
        << path;
  }
  WineScanRun noDrive;
  // The path on the missing drive comes first and makes the status 1.
  EXPECT_EQ(noDrive.Run({"D:\\SAVEGAME", "C:\\Games\\ANNO1602\\SAVEGAME"}), 1);
  EXPECT_EQ(noDrive.err.str(),
            "tarnoquell-scan: D:\\SAVEGAME: lies on no drive of the Wine prefix\n");
}

// Paths that Windows itself takes otherwise than the host would: as tarnoquell-scan.exe answers
// them, a savegame that cannot be opened is a report line and a path too long for Windows a
// message, for a Windows path and a host path alike.
TEST(ScanOnWine, WindowsPathsFollowWindowsRules) {
  const std::string folder = "C:\\Games\\ANNO1602\\SAVEGAME\\";
  const std::string tooLong = "C:\\" + std::string(300, 'x');
  struct Case {
    std::string path;
    std::string out;
    std::string err;
  };
  // A savegame that cannot be opened has no name from a table, so its file name stands in all
  // three fields.
  auto cannotOpen = [](const std::string& file) {
    return file + "\t" + file + "\tCannot open file " + file + "\n";
  };
  // Serves just for its mine count; the generator is given the same arguments in each fixture, so
  // the count holds for the runs in the loop as well.
  WineScanRun mines;
  // Windows drops trailing dots and spaces, so the first path opens game01.gam while the file
  // field keeps the name as typed. Wildcards are not expanded, neither in the file name nor in a
  // folder. A letter outside Windows-1252 becomes ?, which opens nothing. The long path has 3 +
  // 300 = 303 characters and gives a message but no report line.
  const Case cases[] = {
      {folder + "game01.gam. .",
       "game01.gam. .\tNordinsel\tAnzahl Erzminen: " + std::to_string(mines.mines01) + "\n", ""},
      {folder + "*.gam", cannotOpen("*.gam"), ""},
      {folder + "game0?.gam", cannotOpen("game0?.gam"), ""},
      {"C:\\U\\\xD0\xB6"
       "A.gam",
       cannotOpen("?A.gam"), ""},
      {"C:\\Games\\*\\SAVEGAME", cannotOpen("SAVEGAME"), ""},
      {tooLong, "",
       "tarnoquell-scan: " + tooLong +
           ": the path is too long for Windows (260 characters or more)\n"},
  };
  for (const Case& c : cases) {
    WineScanRun run;
    // The first case is the one that succeeds, and the one whose report starts with game01: there
    // the comparison is 1 and the wanted status 0; elsewhere it is 1.
    EXPECT_EQ(run.Run({c.path}, false), 1 - c.out.starts_with("game01")) << c.path;
    EXPECT_EQ(run.out.str(), c.out) << c.path;
    EXPECT_EQ(run.err.str(), c.err) << c.path;
  }
  WineScanRun longFolder;
  // The folder exists on the host, with each name short enough for a file system, but as a Windows
  // path it has 3 + 200 + 1 + 60 = 264 characters, over the limit. The message shows the host path
  // as it was given.
  std::string deep = "drive_c/" + std::string(200, 'd') + "/" + std::string(60, 'g');
  longFolder.prefix.AddFolder(deep);
  EXPECT_EQ(longFolder.Run({longFolder.prefix.Path(deep)}, false), 1);
  EXPECT_EQ(longFolder.err.str(),
            "tarnoquell-scan: " + longFolder.prefix.Path(deep) +
                ": the path is too long for Windows (260 characters or more)\n");
}

TEST(ScanOnWine, HostFilesAreOpenedExactlyAsNamed) {
  WineScanRun run;
  // Both names become the same Windows-1252 name, which would find only one of the two files.
  std::string folder = run.prefix.Path("drive_c/Games/ANNO1602/SAVEGAME/");
  // The literal is split before the A because A is a hex digit and would otherwise be read as part
  // of the escape \xB6.
  run.prefix.AddFile(
      "drive_c/Games/ANNO1602/SAVEGAME/\xD0\xB6"
      "A.gam",
      Island({2401}));
  run.prefix.AddFile(
      "drive_c/Games/ANNO1602/SAVEGAME/\xD1\x8F"
      "A.gam",
      Island({2401, 2403}));
  // The two files hold one and two mines, so the counts show which one was really opened. They are
  // named in the reverse order of their creation, and the report has to follow the arguments.
  EXPECT_EQ(run.Run({folder + "\xD1\x8F"
                              "A.gam",
                     folder + "\xD0\xB6"
                              "A.gam"}),
            0);
  // The file and name fields go through Windows-1252 and back, which makes them equal for both
  // entries; the path field alone still tells the two apart.
  std::string windowsName =
      JsonText(AnsiToUtf8(Utf8ToAnsi("\xD0\xB6"
                                     "A.gam")));
  EXPECT_EQ(run.out.str(), "[\n {\"path\": \"" + folder +
                               "\xD1\x8F"
                               "A.gam\", \"file\": " +
                               windowsName + ", \"name\": " + windowsName +
                               ", \"report\": \"Anzahl Erzminen: 2\", \"oreMines\": 2" +
                               WholeOnce(Island({2401, 2403})) +
                               "},\n"
                               " {\"path\": \"" +
                               folder +
                               "\xD0\xB6"
                               "A.gam\", \"file\": " +
                               windowsName + ", \"name\": " + windowsName +
                               ", \"report\": \"Anzahl Erzminen: 1\", \"oreMines\": 1" +
                               WholeOnce(Island({2401})) + "}\n]\n");
}

TEST(ScanOnWine, AHostFileIsNoFolderOfTheSameWindowsName) {
  // Looking the file up by its Windows name would reach the folder AB.gam and report the two mines
  // of the savegame inside. The wanted answer is the one mine of the file itself.
  WineScanRun run;
  // Wine gives A with macron the Windows-1252 A, which names the folder beside the file.
  run.prefix.AddFile("drive_c/amb/AB.gam/game01.gam", Island({2401, 2403}));
  run.prefix.AddFile(
      "drive_c/amb/\xC4\x80"
      "B.gam",
      Island({2401}));
  EXPECT_EQ(run.Run({run.prefix.Path("drive_c/amb/\xC4\x80"
                                     "B.gam")},
                    false),
            0);
  EXPECT_EQ(run.out.str(), AnsiToUtf8(Utf8ToAnsi("\xC4\x80"
                                                 "B.gam")) +
                               "\t" +
                               AnsiToUtf8(Utf8ToAnsi("\xC4\x80"
                                                     "B.gam")) +
                               "\tAnzahl Erzminen: 1\n");
}

TEST(ScanOnWine, ALinkKeepsItsOwnNameAndTheTableBesideIt) {
  WineScanRun run;
  // This table lies one folder above the link, just as the game's own lies above the link's
  // target. Seeing Eingereicht instead of Nordinsel proves that the table is looked for from the
  // link, while the mine count and the digest are those of the target.
  run.prefix.AddFile("entry/Game.dat", NameTable({{1, "Eingereicht"}}));
  run.prefix.AddFolder("entry/box");
  std::filesystem::create_symlink(run.prefix.Path("drive_c/Games/ANNO1602/SAVEGAME/game01.gam"),
                                  run.prefix.Path("entry/box/game01.gam"));
  // The platform's current folder is drive C's, so the relative path climbs out of it.
  for (const std::string& link :
       {run.prefix.Path("entry/box/game01.gam"), std::string("../entry/./box/game01.gam")}) {
    // The prefix is used for both spellings, so the first report has to go before the second is
    // compared whole. The path is printed as given, with its .. and . steps kept.
    run.out.clear();
    EXPECT_EQ(run.Run({link}, true), 0) << link << ": " << run.err.str();
    EXPECT_EQ(run.out.str(), "[\n {\"path\": \"" + link +
                                 "\", \"file\": \"game01.gam\", \"name\": \"Eingereicht\", "
                                 "\"report\": \"Anzahl Erzminen: " +
                                 std::to_string(run.mines01) + "\", \"oreMines\": " +
                                 std::to_string(run.mines01) + run.facts01 + "}\n]\n");
  }
}

TEST(ScanOnWine, OnlyRegularFilesOpen) {
  WineScanRun run;
  std::string pipe = run.prefix.Path("drive_c/pipe.gam");
  // Opening a pipe for reading normally waits until something opens it for writing, so a scan that
  // tried it could hang. The pipe and the device must be reported just like the missing file.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_EQ(run.Run({pipe, "/dev/null", run.prefix.Path("drive_c/missing.gam")}, false), 1);
  EXPECT_EQ(run.out.str(),
            "pipe.gam\tpipe.gam\tCannot open file pipe.gam\n"
            "null\tnull\tCannot open file null\n"
            "missing.gam\tmissing.gam\tCannot open file missing.gam\n");
}

TEST(ScanOnWine, EveryOutputIsWellFormedWhateverTheNames) {
  const struct {
    std::string name;
    std::string shown;
  } cases[] = {
      {"\xC3\xA4.gam", "\xC3\xA4.gam"},
      {"\xFF.gam", "\xEF\xBF\xBD.gam"},
      {"a\xC3.gam", "a\xEF\xBF\xBD.gam"},
      {"\xE2\x82.gam", "\xEF\xBF\xBD.gam"},
      {"\xC0\xAF.gam", "\xEF\xBF\xBD\xEF\xBF\xBD.gam"},
      {"\xED\xA0\x80.gam", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.gam"},
      {"\xF4\x90\x80\x80.gam", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD.gam"},
      {"\xF0\x9F\x8F\x9D.gam", "\xF0\x9F\x8F\x9D.gam"},
      {"q\"t\tn\n.gam", "q\\\"t\\u0009n\\u000a.gam"},
  };
  for (const auto& c : cases) {
    WineScanRun run;
    // The names go to the real file system, which has to accept bytes that are not UTF-8, as Linux
    // file systems usually do.
    run.prefix.AddFile("names/" + c.name, "INSEL5");
    EXPECT_EQ(run.Run({run.prefix.Path("names/" + c.name)}), 0);
    EXPECT_NE(run.out.str().find("{\"path\": \"" + run.prefix.Path("names/") + c.shown + "\""),
              std::string::npos)
        << run.out.str();
  }
  WineScanRun tabs;
  // In a host path a backslash is part of the file name, not a separator: the file field must show
  // the whole name, not just what follows the backslash.
  tabs.prefix.AddFile("names/back\\slash\t.gam", "INSEL5");
  EXPECT_EQ(tabs.Run({tabs.prefix.Path("names/back\\slash\t.gam")}, false), 0);
  EXPECT_EQ(tabs.out.str(), "back\\\\slash\\t.gam\tback\\\\slash\\t.gam\tAnzahl Erzminen: 0\n");
}

// Over the prefix, a folder's savegames are found from its path resolved once and read on
// several threads: the same report, in the listing's order, as one thread gives; the name that
// Windows-1252 cannot hold opens nothing either way.
TEST(ScanOnWine, ThreadsGiveTheReportOfOne) {
  WineScanRun run;
  // The fourth name starts with a letter that becomes a plain a in Windows-1252. The folder has no
  // ax.gam, so that entry cannot be opened and both runs return 1. Game03.GAM checks that the
  // ending is matched in either case and that the path keeps the host's spelling.
  const char* names[] = {"game02.gam", "Game03.GAM", "\xC3\xA4rger.gam", "\xC4\x81x.gam", "z.gam"};
  // The sizes halve from 3 MiB down to 192 KiB, so with several threads later files tend to finish
  // before earlier ones.
  for (size_t i = 0; i < std::size(names); ++i)
    run.prefix.AddFile(std::string("drive_c/Games/ANNO1602/SAVEGAME/") + names[i],
                       GenerateSavegame(i + 2, (3 << 20) >> i).bytes);
  std::string reports[2];
  for (int jobs : {1, 4}) {
    run.out.clear();
    ScanOptions options;
    options.json = true;
    options.jobs = static_cast<unsigned>(jobs);
    options.paths = {"C:\\Games\\ANNO1602\\SAVEGAME"};
    EXPECT_EQ(RunScan(options, run.prefix.Start(), run.prefix.dialogs, run.out, run.err), 1);
    // The comparison serves as index: the report of one thread goes to 0, that of four threads to
    // 1.
    reports[jobs == 4] = run.out.str();
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_NE(reports[0].find("\"report\": \"Cannot open file ax.gam\""), std::string::npos)
      << reports[0];
  EXPECT_NE(reports[0].find("Game03.GAM\", \"file\""), std::string::npos) << reports[0];
}
