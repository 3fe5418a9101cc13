#include "cli/report_json.h"

#include <gtest/gtest.h>

// A run that found no savegame still prints a JSON document a reader can parse.
TEST(JsonReport, NoSavegamesIsAnEmptyArray) {
  for (bool islands : {false, true}) {
    StringOutput out;
    WriteJsonReport({}, islands, out);
    EXPECT_EQ(out.str(), "[]\n") << islands;
  }
}
