#include "cli/report_csv.h"

#include <gtest/gtest.h>

// A field that would split the row or end the quoting is quoted, its quotes doubled; anything
// else stays as it is, umlauts and spaces included.
TEST(CsvReport, QuotesOnlyWhatWouldSplitARow) {
  struct Case {
    std::string_view field, written;
  } cases[] = {
      {"game01.gam", "game01.gam"},
      {"", ""},
      {"Äußere Riffe", "Äußere Riffe"},
      {"a,b.gam", "\"a,b.gam\""},
      {"it's \"ours\"", "\"it's \"\"ours\"\"\""},
      {"\"", "\"\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\rhere", "\"cr\rhere\""},
      {"tab\there", "tab\there"},
      {"<script>.gam", "<script>.gam"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvField(c.field), c.written) << c.field;
}

// The sheet of one read savegame and one unread: the byte order mark, the header, CRLF, the
// names from Windows-1252 in UTF-8, and empty fields where nothing was read.
TEST(CsvReport, RowPerSavegameOrPerIsland) {
  ScanEntry read{"/p/a,b.gam", "a,b.gam", "K\xFCste \"1\"", true, {}};
  read.result.line = "Anzahl Erzminen: 3";
  read.result.oreMines = 3;
  read.result.structure = SavegameStructure{ChunkStructure::kCut, 40};
  read.result.sha256.emplace();
  read.result.sha256->fill(0xAB);
  IslandReport island;
  island.offset = 20;
  island.number = 1;
  island.width = 30;
  island.mines2401 = 2;
  island.mines2403 = 1;
  read.result.islands = {{island}};
  ScanEntry unread{"/p/x.gam", "x.gam", "x.gam", true, {}};
  unread.result.line = "Cannot open file \"x\ny\"";

  StringOutput sheet, islands;
  WriteCsvReport({read, unread}, false, sheet);
  WriteCsvReport({read, unread}, true, islands);
  std::string digest;
  for (int i = 0; i < 32; ++i) digest += "ab";
  EXPECT_EQ(sheet.str(),
            "\xEF\xBB\xBFpath,file,name,oreMines,structure,sha256,report\r\n"
            "\"/p/a,b.gam\",\"a,b.gam\",\"K\xC3\xBCste \"\"1\"\"\",3,cut," +
                digest +
                ",Anzahl Erzminen: 3\r\n"
                "/p/x.gam,x.gam,x.gam,,,,\"Cannot open file \"\"x\ny\"\"\"\r\n");
  EXPECT_EQ(islands.str(),
            "\xEF\xBB\xBF"
            "file,offset,number,width,height,x,y,mines2401,mines2403,oreMines\r\n"
            "\"a,b.gam\",20,1,30,,,,2,1,3\r\n");
}
