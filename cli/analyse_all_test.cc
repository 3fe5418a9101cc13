#include "cli/analyse_all.h"

#include <gtest/gtest.h>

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
