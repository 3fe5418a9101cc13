#include "cli/analyse_all.h"

#include <gtest/gtest.h>

#include <new>
#include <numeric>
#include <string>
#include <vector>

#include "platform/testing/fake_platform.h"
#include "savegen/savegame_generator.h"

// The lines cost the count alone; every other report knows what each file is, and a map or a
// script's islands take their mines' tiles.
TEST(RequestFor, AsksForWhatTheReportShows) {
  struct Case {
    std::vector<std::string> args;
    bool islands, mineTiles, facts;
  };
  for (const Case& c : std::initializer_list<Case>{{{}, false, false, false},
                                                   {{"--islands"}, true, false, false},
                                                   {{"--json"}, false, false, true},
                                                   {{"--json", "--islands"}, true, true, true},
                                                   {{"--csv"}, false, false, true},
                                                   {{"--csv", "--islands"}, true, false, true},
                                                   {{"--html"}, true, true, true},
                                                   {{"--html", "--islands"}, true, true, true}}) {
    std::string error;
    AnalysisRequest request = RequestFor(*ParseScanOptions(c.args, error));
    std::string what =
        c.args.empty() ? "lines" : c.args[0] + (c.args.size() > 1 ? " --islands" : "");
    EXPECT_EQ(request.islands, c.islands) << what;
    EXPECT_EQ(request.mineTiles, c.mineTiles) << what;
    EXPECT_EQ(request.facts, c.facts) << what;
  }
}

// Savegames of sizes far apart, so that threads end them out of order.
static std::vector<ScanEntry> EntriesOfMixedSizes(FakePlatform& platform, int count) {
  std::vector<ScanEntry> entries;
  for (int i = 0; i < count; ++i) {
    std::string name = "game" + std::to_string(i) + ".gam";
    size_t size = i % 3 == 0 ? size_t{1} << 20 : 4096;
    platform.AddFile("C:\\S\\" + name, GenerateSavegame(static_cast<uint64_t>(i), size).bytes);
    entries.push_back({"C:\\S\\" + name, name, name, true, {}});
  }
  return entries;
}

// Each entry goes to ready once, in the entries' order, with its islands, whichever thread
// ended it first.
TEST(AnalyseAll, HandsEachEntryOverInOrder) {
  FakePlatform platform;
  std::vector<ScanEntry> entries = EntriesOfMixedSizes(platform, 30);
  AnalysisRequest request;
  request.islands = true;
  for (unsigned threads : {1u, 2u, 8u}) {
    std::vector<size_t> order;
    AnalyseAll(entries, platform, request, threads, [&](ScanEntry& entry) {
      EXPECT_TRUE(entry.result.oreMines && entry.result.islands) << entry.file;
      order.push_back(static_cast<size_t>(&entry - entries.data()));
    });
    std::vector<size_t> expected(entries.size());
    std::iota(expected.begin(), expected.end(), size_t{0});
    EXPECT_EQ(order, expected) << threads << " threads";
  }
}

// A ready that fails is not called again, and its failure is AnalyseAll's.
TEST(AnalyseAll, HandsNothingOverAfterAFailure) {
  FakePlatform platform;
  std::vector<ScanEntry> entries = EntriesOfMixedSizes(platform, 30);
  for (unsigned threads : {1u, 2u}) {
    size_t calls = 0;
    auto ready = [&](ScanEntry&) {
      if (++calls == 5) throw std::bad_alloc();
    };
    EXPECT_THROW(AnalyseAll(entries, platform, {}, threads, ready), std::bad_alloc);
    EXPECT_EQ(calls, 5u) << threads << " threads";
  }
}
