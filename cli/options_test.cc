/*
 * Feeds argument lists straight to ParseScanOptions and checks the options or the error that come
 * back; no savegame is read. The tests cover help and version in different places, unknown or
 * incomplete options, the range and spelling of --jobs, and the rule of one output form. They loop
 * over tables of cases, so a new case is one more row.
 */
#include "cli/options.h"

#include <gtest/gtest.h>

TEST(ScanOptions, HelpAndVersionWhereverTheyStand) {
  std::string error;
  struct Case {
    std::vector<std::string> args;
    bool help;
    bool version;
  };
  // In the last case "--" turns "--help" and "-h" into paths, so neither flag is set.
  for (const Case& c : std::initializer_list<Case>{{{"--help"}, true, false},
                                                   {{"-h"}, true, false},
                                                   {{"--json", "x", "-h"}, true, false},
                                                   {{"--version"}, false, true},
                                                   {{"--", "--help", "-h"}, false, false}}) {
    std::optional<ScanOptions> options = ParseScanOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->help, c.help) << c.args.back();
    EXPECT_EQ(options->version, c.version) << c.args.back();
  }
}

TEST(ScanOptions, UsageErrors) {
  std::string error;
  for (std::vector<std::string> args : {std::vector<std::string>{"--names"}, {"--bogus", "x"}})
    EXPECT_FALSE(ParseScanOptions(args, error)) << args[0];
  std::optional<ScanOptions> options = ParseScanOptions({"--", "--json", "-", "a"}, error);
  ASSERT_TRUE(options);
  EXPECT_FALSE(options->json);
  // The "--" itself is dropped from the paths, while "-" is kept as one.
  EXPECT_EQ(options->paths, (std::vector<std::string>{"--json", "-", "a"}));
}

TEST(ScanOptions, Jobs) {
  std::string error;
  // Without --jobs the field stays empty, which is not the same as a count of one.
  EXPECT_FALSE(ParseScanOptions({"x"}, error)->jobs);
  // 256 is the highest count allowed; leading zeros do not matter, so "007" is 7.
  for (auto [arg, jobs] : {std::pair{"1", 1u}, {"2", 2u}, {"256", 256u}, {"007", 7u}})
    EXPECT_EQ(ParseScanOptions({"--jobs", arg, "x"}, error)->jobs, jobs) << arg;
  for (std::vector<std::string> args :
       std::initializer_list<std::vector<std::string>>{{"--jobs"},
                                                       {"x", "--jobs"},
                                                       {"--jobs", "0"},
                                                       {"--jobs", "-1"},
                                                       {"--jobs", "x"},
                                                       {"--jobs", ""},
                                                       {"--jobs", "257"},
                                                       {"--jobs", "2x"},
                                                       {"--jobs", " 2"},
                                                       {"--jobs", "+2"},
                                                       {"--jobs", "99999999999"}}) {
    // Emptied so that a message left by the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(ParseScanOptions(args, error)) << args.back();
    // Only the start is compared, as the rest quotes the value given and is missing where --jobs
    // came last.
    EXPECT_TRUE(error.starts_with("--jobs needs a number of threads from 1 to 256")) << error;
  }
}

TEST(ScanOptions, OneFormOfOutput) {
  std::string error;
  struct Case {
    std::vector<std::string> args;
    bool json, csv, html;
  };
  // A repeated --json is no conflict, and --html after "--" is a path, so the form stays --csv.
  for (const Case& c :
       std::initializer_list<Case>{{{"--csv", "x"}, false, true, false},
                                   {{"--html", "--islands"}, false, false, true},
                                   {{"--json", "x", "--json"}, true, false, false},
                                   {{"--csv", "--", "--html"}, false, true, false}}) {
    std::optional<ScanOptions> options = ParseScanOptions(c.args, error);
    ASSERT_TRUE(options) << c.args[0] << ": " << error;
    EXPECT_EQ(options->json, c.json) << c.args[0];
    EXPECT_EQ(options->csv, c.csv) << c.args[0];
    EXPECT_EQ(options->html, c.html) << c.args[0];
  }
  // The message names the form given first, then the one that clashed; in the last case the second
  // --csv passes and --html fails.
  for (auto [args, message] :
       std::initializer_list<std::pair<std::vector<std::string>, std::string>>{
           {{"--json", "--csv"}, "--json and --csv cannot be given together"},
           {{"--html", "x", "--json"}, "--html and --json cannot be given together"},
           {{"--csv", "--csv", "--html"}, "--csv and --html cannot be given together"}}) {
    EXPECT_FALSE(ParseScanOptions(args, error)) << args[0];
    EXPECT_EQ(error, message);
  }
}
