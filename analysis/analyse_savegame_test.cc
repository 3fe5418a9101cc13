/*
 * Takes savegames from opening to the finished report, with the files held in memory. Most of the
 * fixture's tests go through AnalyseSavegame, so the one line they compare depends on joining the
 * path, opening, reading whole and counting. The tests behind the fixture hand over opened files
 * themselves and pass one FileBuffer from file to file. The order of their cases therefore
 * matters, since each case starts from the block the one before it left.
 */
#include <gtest/gtest.h>

#include "analysis/analyse_savegame.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/memory_file.h"
#include "savegen/chunks.h"
#include "savegen/savegame_generator.h"

namespace {

class AnalyseSavegameTest : public testing::Test {
 protected:
  // The prefix is read at each call, so a test may change folderPrefix before it asks for a
  // report.
  std::vector<Text> Report(const Text& fileName) {
    return {AnalyseSavegame(platform, folderPrefix, fileName).line};
  }

  FakePlatform platform;
  // Ends in a backslash because the analysis joins prefix and name as they are.
  Text folderPrefix = "C:\\Spiel\\savegame\\";
};

}  // namespace

TEST_F(AnalyseSavegameTest, ReportsTheCountOfAFileReadWhole) {
  GeneratedSavegame game = GenerateSavegame(4, 1 << 20);
  struct Case {
    const char* name;
    std::string contents;
    Text line;
  };
  // A file without islands, even an empty one, is a file read with count 0, not a failure. In
  // game00.gam the 2402 does not count: three mines in the first chunk and one in the second give
  // 4.
  for (const Case& c : std::initializer_list<Case>{
           {"empty.gam", "", "Anzahl Erzminen: 0"},
           {"none.gam", "nothing to count", "Anzahl Erzminen: 0"},
           {"game00.gam", Island({2401, 2403, 2403, 2402}, {2401}), "Anzahl Erzminen: 4"},
           {"lastgame.gam", game.bytes, "Anzahl Erzminen: " + std::to_string(game.oreMines)}}) {
    platform.AddFile(folderPrefix + c.name, c.contents);
    EXPECT_EQ(Report(c.name), std::vector<Text>{c.line}) << c.name;
  }
}

// The file exists one folder higher, so opening it under the prefix fails. The line gives the name
// as passed, without the folder, and an empty name leaves the line ending in a space.
TEST_F(AnalyseSavegameTest, NamesAFileThatCannotBeOpenedAsPassed) {
  platform.AddFile("C:\\Spiel\\game01.gam", Island({2401}));
  EXPECT_EQ(Report("game01.gam"), std::vector<Text>{"Cannot open file game01.gam"});
  EXPECT_EQ(Report(""), std::vector<Text>{"Cannot open file "});
}

TEST_F(AnalyseSavegameTest, PutsNothingBetweenFolderPrefixAndName) {
  platform.AddFile("C:\\Spiel\\savegamegame01.gam", Island({2401}));
  // Without the closing backslash the joined path is C:\Spiel\savegamegame01.gam, the very file
  // added above.
  folderPrefix = "C:\\Spiel\\savegame";
  EXPECT_EQ(Report("game01.gam"), std::vector<Text>{"Anzahl Erzminen: 1"});
}

TEST_F(AnalyseSavegameTest, GivesNoCountForAFileNotReadWhole) {
  struct Case {
    const char* name;
    uint64_t claimedSize;
    std::string contents;
  };
  // The cases fail at different steps. The first two deliver fewer bytes than claimed; 1 << 62 is
  // still within PTRDIFF_MAX on a 64-bit build, so it fails for want of room; UINT64_MAX is turned
  // down before any room is asked for.
  for (const Case& c : std::initializer_list<Case>{{"short.gam", 1000, Island({2401})},
                                                   {"nothing.gam", 1, ""},
                                                   {"huge.gam", uint64_t{1} << 62, "INSEL5"},
                                                   {"beyond.gam", UINT64_MAX, "INSEL5"}}) {
    platform.AddShortReadFile(folderPrefix + c.name, c.claimedSize, c.contents);
    EXPECT_EQ(Report(c.name), std::vector<Text>{"Cannot read file"}) << c.name;
  }
}

TEST_F(AnalyseSavegameTest, AnOpenedFileIsReportedUnderTheNameGiven) {
  platform.AddFile("C:\\anders.bin", Island({2401, 2403}));
  EXPECT_EQ(AnalyseSavegameFile(platform.OpenFile("C:\\anders.bin"), "game07.gam").line,
            "Anzahl Erzminen: 2");
  SavegameReport unopened = AnalyseSavegameFile(nullptr, "game07.gam");
  EXPECT_EQ(unopened.line, "Cannot open file game07.gam");
  // No count at all, which a caller can tell from a count of 0.
  EXPECT_FALSE(unopened.oreMines);
}

// One buffer read into file after file holds the bytes of bigger files behind a smaller one's
// end: the reports must be those of a fresh buffer each, whatever came before.
TEST(AnalyseSavegameFile, AReusedBufferGivesEachFilesOwnReport) {
  std::string island = Island({2401, 2403, 2401, 2401}, {2403, 2403});
  std::string mines = CraftedSavegame(CraftedShape::kMinesUnderTags, 1 << 20);
  struct Case {
    const char* name;
    std::string contents;
    std::optional<uint64_t> claimedSize = std::nullopt;
  };
  // Smaller files follow bigger ones on purpose. The cut island loses 12 of the 16 bytes of its
  // second chunk's records, so only the 4 mines of its first chunk count, while the buffer still
  // holds bytes of the file before it behind the end. The short read checks that a failed file
  // does not spoil the next.
  const Case cases[] = {
      {"mines", mines},
      {"cut island", island.substr(0, island.size() - 12)},
      {"cut crafted", mines.substr(0, 5000)},
      {"empty", ""},
      {"big", GenerateSavegame(3, 3 << 20).bytes},
      {"short read", mines, mines.size() + 10},
      {"small", GenerateSavegame(5, 200).bytes},
      {"bigger", GenerateSavegame(6, 7 << 20).bytes},
      {"island", island},
  };
  FileBuffer buffer;
  for (const Case& c : cases) {
    // Makes a new file at each call, because the analysis takes ownership of the file and closes
    // it.
    auto file = [&c] {
      auto memory = std::make_unique<MemoryFile>(c.contents);
      if (c.claimedSize) memory->ClaimSize(*c.claimedSize);
      return memory;
    };
    SavegameReport fresh = AnalyseSavegameFile(file(), c.name);
    SavegameReport reused = AnalyseSavegameFile(file(), c.name, buffer);
    EXPECT_EQ(reused.line, fresh.line) << c.name;
    EXPECT_EQ(reused.oreMines, fresh.oreMines) << c.name;
  }
  EXPECT_EQ(AnalyseSavegameFile(nullptr, "gone.gam", buffer).line, "Cannot open file gone.gam");
}

// A block grows for files of rising sizes up to what the buffer keeps; a bigger file's block
// goes with it, so that a giant among the files costs its room only while it is read.
TEST(FileBuffer, GivesBackABlockBiggerThanItKeepsOnceItsFileIsDone) {
  FileBuffer buffer(1 << 20);
  struct Case {
    size_t size, heldAfter;
  };
  // Traced through Reserve: 200000 is taken exactly, as no block is held; 300000 gets twice the
  // old block, 400000; 3 MiB is over the limit and is given back. 600000 then starts afresh, 1 MiB
  // is held to the limit instead of 1200000, and 5000 fits the block already there.
  for (const Case& c : std::initializer_list<Case>{{200000, 200000},
                                                   {300000, 400000},
                                                   {3 << 20, 0},
                                                   {600000, 600000},
                                                   {1 << 20, 1 << 20},
                                                   {5000, 1 << 20}}) {
    GeneratedSavegame game = GenerateSavegame(c.size, c.size);
    SavegameReport report =
        AnalyseSavegameFile(std::make_unique<MemoryFile>(game.bytes), "game.gam", buffer);
    EXPECT_EQ(report.oreMines, game.oreMines) << c.size;
    EXPECT_EQ(buffer.Held(), c.heldAfter) << c.size;
  }
}
