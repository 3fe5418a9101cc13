/*
 * Checks the HTML report as plain text. The two escaping functions are compared with a table of
 * inputs; whole pages are written into a StringOutput from entries that ReadEntry makes, then
 * searched for exact fragments. Nothing parses the page or runs its script, so a change of markup
 * or key order in the writer has to be followed here.
 */
#include "cli/report_html.h"

#include <gtest/gtest.h>

TEST(HtmlReport, EscapesTextAndScriptData) {
  struct Case {
    std::string_view text, html, json;
  } cases[] = {
      {"game01.gam", "game01.gam", "\"game01.gam\""},
      {"<script>.gam", "&lt;script&gt;.gam", "\"\\u003cscript\\u003e.gam\""},
      {"</script>&", "&lt;/script&gt;&amp;", "\"\\u003c/script\\u003e\\u0026\""},
      {"it's \"x\"", "it&#39;s &quot;x&quot;", "\"it's \\\"x\\\"\""},
      {"a\\b\nc", "a\\b\nc", "\"a\\\\b\\u000ac\""},
      {"\xE2\x80\xA8\xE2\x80\xA9", "\xE2\x80\xA8\xE2\x80\xA9", "\"\\u2028\\u2029\""},
      {"Ärger\xE2\x80\xA6", "Ärger\xE2\x80\xA6", "\"Ärger\xE2\x80\xA6\""},
      {"bad \xFF", "bad \xFF", "\"bad \xEF\xBF\xBD\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HtmlEscaped(c.text), c.html) << c.text;
    EXPECT_EQ(ScriptJsonString(c.text), c.json) << c.text;
  }
}

namespace {

ScanEntry ReadEntry(Text file, Text name, uint8_t digestByte) {
  ScanEntry e{"/p/" + file, file, name, true, {}};
  e.result.line = "Anzahl Erzminen: 3";
  e.result.oreMines = 3;
  e.result.structure = SavegameStructure{ChunkStructure::kWhole, 0};
  e.result.sha256.emplace();
  // Entries made with the same digestByte have equal digests and so count as the same content.
  e.result.sha256->fill(digestByte);
  IslandReport island;
  island.offset = 20;
  island.number = 7;
  island.width = 10;
  island.height = 8;
  island.x = 100;
  island.y = 50;
  island.mines2401 = 2;
  island.mines2403 = 1;
  // The island covers x 100 to 109 and y 50 to 57, so the third tile, at x 112, lies outside it.
  // The kinds agree with the counts above: two of 2401, one of 2403.
  island.mineTiles = {{2401, 101, 52}, {2403, 103, 51}, {2401, 112, 50}};
  e.result.islands = {{island}};
  return e;
}

}  // namespace

// Names that would end an element or an attribute stay text; the one script the page runs is
// its own, after every data element.
TEST(HtmlReport, HostileNamesStayText) {
  std::vector<ScanEntry> entries = {ReadEntry("<script>.gam", "</script><b>\"x\"</b>", 1)};
  StringOutput out;
  WriteHtmlReport(entries, {"C:\\<dir>"}, out);
  std::string page = out.str();
  EXPECT_EQ(page.find("<script>.gam"), std::string::npos);
  EXPECT_EQ(page.find("</script><b>"), std::string::npos);
  EXPECT_NE(page.find("data-file=\"&lt;script&gt;.gam\""), std::string::npos);
  EXPECT_NE(page.find("&lt;/script&gt;&lt;b&gt;&quot;x&quot;&lt;/b&gt;"), std::string::npos);
  EXPECT_NE(page.find("\"file\":\"\\u003cscript\\u003e.gam\""), std::string::npos);
  EXPECT_NE(page.find("<code>C:\\&lt;dir&gt;</code>"), std::string::npos);
  size_t scripts = 0;
  for (size_t at = page.find("</script>"); at != std::string::npos;
       at = page.find("</script>", at + 1))
    ++scripts;
  // One data element for the single entry and the page's own script make two; a name written raw
  // would add a third.
  EXPECT_EQ(scripts, 2u);
}

// Tiles travel relative to their island, per kind, as bytes in base64; sent twice names the other,
// in both rows; a tile past the island's rectangle is told; and a file not read has a row but no
// map data.
TEST(HtmlReport, RowsAndMapData) {
  ScanEntry unread{"/p/x.gam", "x.gam", "x.gam", true, {}};
  unread.result.line = "Cannot read file";
  // The first and last entry share a digest; the unread one between them shows that row and data
  // numbers follow the entry's index, leaving a gap at d1.
  std::vector<ScanEntry> entries = {ReadEntry("a.gam", "A", 9), unread, ReadEntry("b.gam", "B", 9)};
  StringOutput out, again;
  WriteHtmlReport(entries, {"/p"}, out);
  WriteHtmlReport(entries, {"/p"}, again);
  std::string page = out.str();
  EXPECT_EQ(page, again.str());
  // Less the island's corner (100, 50), the 2401 tiles are (1, 2) and (12, 0), bytes 01 02 0C 00,
  // which is AQIMAA==; the 2403 tile is (3, 1), bytes 03 01, which is AwE=.
  EXPECT_NE(page.find("<script type=\"application/json\" id=\"d0\">{\"file\":\"a.gam\","
                      "\"islands\":[[7,10,8,100,50,2,1,0,\"AQIMAA==\",\"AwE=\"]],\"notDrawn\":0}"
                      "</script>"),
            std::string::npos);
  EXPECT_EQ(page.find("id=\"d1\""), std::string::npos);
  EXPECT_NE(page.find("<tr class=\"unread\" data-index=\"1\" data-file=\"x.gam\" "
                      "data-ore-mines=\"\""),
            std::string::npos);
  EXPECT_NE(
      page.find("Same content as b.gam</span><span class=\"tag broken\">1 mine outside its island"),
      std::string::npos);
  EXPECT_NE(page.find("Same content as a.gam</span>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Sent twice</dt><dd>2</dd>"), std::string::npos);
  EXPECT_NE(page.find("<dt>Not read</dt><dd>1</dd>"), std::string::npos);
  // Both read entries add their 3 mines, though their content is the same; the unread one adds
  // none.
  EXPECT_NE(page.find("<dt>Ore mines in all</dt><dd>6</dd>"), std::string::npos);
}
