/*
 * Follows the walk over a single island and checks where it stops as well as what it counts. Walk
 * runs an Insel over a file with the plain counter and copies out its fields, so a test can
 * compare the final cursor with a position worked out by hand. The islands begin at 0, which puts
 * the length field at 152 and the first record at 156.
 */
#include "analysis/insel.h"

#include <gtest/gtest.h>

#include "analysis/plain_count.h"
#include "savegen/chunks.h"

using namespace std::string_literals;

namespace {

struct Walked {
  size_t cursor;
  uint32_t recordCount;
  int32_t mines2401;
  int32_t mines2403;
  int64_t total;
};

// The total starts at 100 by default, so that a walk which overwrote it instead of adding would
// show.
Walked Walk(const std::string& file, int64_t total = 100) {
  PlainRecordCounter counter({reinterpret_cast<const uint8_t*>(file.data()), file.size()});
  // The walk expects the tag's position plus 20, and the tag is at 0.
  Insel island(20);
  island.CountMines(counter, total);
  return {island.cursor, island.recordCount, island.mines2401, island.mines2403, total};
}

}  // namespace

TEST(Insel, CountsBothIdsApartAndAddsTheirSum) {
  Walked walked = Walk(Island({2401, 2403, 2403, 2402}, {2401}) + "tail");
  EXPECT_EQ(walked.mines2401, 2);
  EXPECT_EQ(walked.mines2403, 2);
  EXPECT_EQ(walked.total, 104);
  // The count is that of the last chunk read, the INSELHAUS chunk with its one record.
  EXPECT_EQ(walked.recordCount, 1u);
  EXPECT_EQ(walked.cursor, 156 + 32 + 20 + 8u);
}

TEST(Insel, StepsOverWholeRecordsOnly) {
  std::string file = Island({});
  file.replace(152, 4, "\x0C\0\0\0"s);  // 12: one record and four more bytes
  file += BuildingRecords({2403}) + "abcd" + "INSELHAUS\0\0\0\0\0\0\0"s;
  file += "\x08\0\0\0"s + BuildingRecords({2401});
  Walked walked = Walk(file);
  EXPECT_EQ(walked.mines2403, 1);
  EXPECT_EQ(walked.mines2401, 0);
  // One record from 156 ends at 164. The walk finds abcd there instead of a name and stays.
  EXPECT_EQ(walked.cursor, 164u);
}

TEST(Insel, EndsAtTheFirstFieldOutsideTheFile) {
  struct Case {
    const char* what;
    std::string file;
    int32_t mines;
    size_t cursor;
  };
  std::string island = Island({2401, 2401, 2403});
  // The cursor stays at the field that did not fit, or at the first record of a chunk that is cut.
  // In the last case 0x20 claims four records and two fit: 3 + 2 mines count, and the cursor stays
  // at 200.
  for (const Case& c : std::initializer_list<Case>{
           {"length field cut", island.substr(0, 155), 0, 152},
           {"last record cut", island.substr(0, 156 + 23), 2, 156},
           {"no room for the name", island, 3, 180},
           {"name cut", island + "INSELHAUS", 3, 180},
           {"length after name cut", island + "INSELHAUS\0\0\0\0\0\0\0\x08\0\0"s, 3, 196},
           {"more records claimed",
            island + "INSELHAUS\0\0\0\0\0\0\0\x20\0\0\0"s + BuildingRecords({2401, 2403}), 5,
            200}}) {
    Walked walked = Walk(c.file, 0);
    EXPECT_EQ(walked.total, c.mines) << c.what;
    EXPECT_EQ(walked.cursor, c.cursor) << c.what;
  }
}
