/*
 * Puts the bytes of a name table on a fake platform as Game.dat, looks savegame file names up in
 * it and compares the names that come back. Going through SavegameDisplayName makes a case cover
 * the path, the text-mode reading with its limit and the search together; the last test reads the
 * table once and searches it directly. A lookup that finds nothing returns the file name, so an
 * expected value equal to the file name means no match. Each test gets a fresh fixture, but within
 * a test the added files stay.
 */
#include <gtest/gtest.h>

#include "naming/display_name.h"
#include "naming/text_file_stream.h"
#include "platform/testing/fake_platform.h"

using namespace std::string_literals;

namespace {

class DisplayName : public testing::Test {
 protected:
  /// The name the table gives fileName, with the table at the root of the current drive.
  Text NameFor(const std::string& table, const Text& fileName) {
    // Adding the same path again replaces the earlier contents, on which the loops over many
    // tables depend.
    platform.AddFile("C:\\Game.dat", table);
    return SavegameDisplayName(platform, nameTableDir, fileName);
  }

  FakePlatform platform;
  // Left empty, it makes the path "\Game.dat", which names no drive and so lands on the platform's
  // current one.
  Text nameTableDir;
};

struct Lookup {
  Text fileName;
  Text expected;
};

// From "game01.gam" come the characters "01", then "1" and the pattern " 1,"; "game10.gam" keeps
// "10". "game1.gam" gives "1." and so the pattern " 1.,", which no entry has. "Game01.gam" and
// "lastgame.gam" do not have "game" as their first four characters.
const Lookup kWorkedExample[] = {
    {"game01.gam", "Nordinsel"},      {"game02.gam", "Suedbucht"}, {"game10.gam", "Drei Felsen"},
    {"game03.gam", "game03.gam"},     {"game1.gam", "game1.gam"},  {"Game01.gam", "Game01.gam"},
    {"lastgame.gam", "lastgame.gam"},
};

/// Characters of padding that hold neither a keyword, a pattern nor a double quote.
std::string Padding(size_t count) { return std::string(count, 'x'); }

}  // namespace

TEST_F(DisplayName, WorkedExampleWithEitherLineEnd) {
  for (const char* end : {"\n", "\r\n"}) {
    std::string table = "SPIELNAME 1, \"Nordinsel\""s + end + "SPIELNAME 2, \"Suedbucht\"" + end +
                        "SPIELNAME 10, \"Drei Felsen\"" + end;
    for (const Lookup& l : kWorkedExample)
      EXPECT_EQ(NameFor(table, l.fileName), l.expected)
          << l.fileName << " with line end " << testing::PrintToString(end);
  }
}

TEST_F(DisplayName, GamesOwnTableLayout) {
  // The keyword stands once in the heading, and the entries only have to follow it. The numbers at
  // the line ends cannot match, since the pattern needs a comma after the number. The literal is
  // split after \xFC because the "d" would otherwise count as another hex digit.
  const std::string table =
      "Objekt: SPIELNAME\r\n"
      "\r\n"
      "Name: 0, \"Merlin01\", 1\r\n"
      "Name: 1, \"Merlin02\", 1\r\n"
      "Name: 2, \"Merlin03\", 1\r\n"
      "Name: 9, \"Merlin10\", 2\r\n"
      "Name: 10, \"Merlin11\", 2\r\n"
      "Name: 11, \"K\xF6nigsbucht am S\xFC"
      "dkap\", 3\r\n";
  const Lookup cases[] = {
      {"game00.gam", "Merlin01"},
      {"game01.gam", "Merlin02"},
      {"game02.gam", "Merlin03"},
      {"game09.gam", "Merlin10"},
      {"game10.gam", "Merlin11"},
      {"game11.gam",
       "K\xF6nigsbucht am S\xFC"
       "dkap"},  // Windows-1252 bytes as they stand
      {"game12.gam", "game12.gam"},
      {"GAME01.GAM", "GAME01.GAM"},
  };
  for (const Lookup& l : cases) EXPECT_EQ(NameFor(table, l.fileName), l.expected) << l.fileName;
}

TEST_F(DisplayName, Edges) {
  struct Case {
    const char* what;
    // The s suffix on a literal keeps what follows a zero byte, where a plain C string would stop.
    std::string table;
    Text fileName;
    Text expected;
  };
  // A name starts two characters after the pattern and runs to the next quote. In "Bucht 1, Nord"
  // the pattern matches inside the name, " N" is skipped and "ord" is left. With an empty name the
  // closing quote comes first in the rest, which counts as no name.
  const Case cases[] = {
      {"skipped characters not examined", "SPIELNAME 1,xyNordinsel\"", "game01.gam", "Nordinsel"},
      {"skipped characters may be quotes", "SPIELNAME 1,\"\"Nordinsel\"", "game01.gam",
       "Nordinsel"},
      {"first occurrence wins, inside another name",
       "SPIELNAME 2, \"Bucht 1, Nord\"\nSPIELNAME 1, \"Eins\"\n", "game01.gam", "ord"},
      {"pattern only before the keyword", " 1, \"Vorher\"\nSPIELNAME 2, \"Zwei\"\n", "game01.gam",
       "game01.gam"},
      {"search starts at the keyword itself", "xSPIELNAME 1, \"Eins\"", "game01.gam", "Eins"},
      {"empty name", "SPIELNAME 1, \"\"\nSPIELNAME 2, \"Zwei\"\n", "game01.gam", "game01.gam"},
      {"name across a line end", "SPIELNAME 1, \"Nord\r\ninsel\"\n", "game01.gam", "Nord\ninsel"},
      {"closing quote last", "SPIELNAME 1, \"Nordinsel\"", "game01.gam", "Nordinsel"},
      {"no closing quote", "SPIELNAME 1, \"Nordinsel\n", "game01.gam", "game01.gam"},
      {"pattern at the very end", "SPIELNAME 1,", "game01.gam", "game01.gam"},
      {"one character after the pattern", "SPIELNAME 1, ", "game01.gam", "game01.gam"},
      {"zero byte ends the text", "SPIELNAME 1, \"Eins\"\n\0SPIELNAME 2, \"Zwei\"\n"s, "game02.gam",
       "game02.gam"},
      {"before the zero byte still found", "SPIELNAME 1, \"Eins\"\n\0SPIELNAME 2, \"Zwei\"\n"s,
       "game01.gam", "Eins"},
      {"zero byte ends a name", "SPIELNAME 1, \"Eins\0\"\n"s, "game01.gam", "game01.gam"},
      {"keyword behind a zero byte", "\0SPIELNAME 1, \"Eins\"\n"s, "game01.gam", "game01.gam"},
      {"character 26 ends the text", "SPIELNAME 1, \"Eins\"\n\x1ASPIELNAME 2, \"Zwei\"\n",
       "game02.gam", "game02.gam"},
      {"character 26 ends a name", "SPIELNAME 1, \"Eins\x1A\"\n", "game01.gam", "game01.gam"},
      {"keyword case matters", "Spielname 1, \"Eins\"", "game01.gam", "game01.gam"},
      {"empty table", "", "game01.gam", "game01.gam"},
      {"game00 looks up \" 0,\"", "SPIELNAME 0, \"Null\"", "game00.gam", "Null"},
      {"\" 00,\" is not \" 0,\"", "SPIELNAME 00, \"Null\"", "game00.gam", "game00.gam"},
      {"only a leading 0 goes", "SPIELNAME 10, \"Zehn\"", "game10.gam", "Zehn"},
      {"number is text", "SPIELNAME 7x, \"Sieben\"", "game7x.gam", "Sieben"},
      {"lower-case prefix only", "SPIELNAME 1, \"Eins\"", "gAme01.gam", "gAme01.gam"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFor(c.table, c.fileName), c.expected) << c.what;
}

TEST_F(DisplayName, OnlyTheFirst4096CharactersCount) {
  const std::string entry = " 1, \"Eins\"";  // its closing quote is its last character
  const std::string lead = "SPIELNAME";
  // Carriage returns after the keyword move the entry in the file but not in the text.
  auto withQuoteAt = [&](size_t position, size_t carriageReturns = 0) {
    // The keyword has 9 characters and the entry 10, so 4077 of padding put the closing quote at
    // 4096.
    return lead + std::string(carriageReturns, '\r') +
           Padding(position - lead.size() - entry.size()) + entry + "\nSPIELNAME 2, \"Zwei\"\n";
  };
  struct Case {
    const char* what;
    std::string table;
    Text expected;
  };
  // With the quote at 4097 the entry is found but its name never closes. With the quote at 4104
  // the entry starts at 4095 and the text ends in " 1" without the comma, so not even the pattern
  // matches. After 4088 characters of padding the keyword loses its last letter.
  const Case cases[] = {
      {"closing quote at 4096", withQuoteAt(kTextLineLimit), "Eins"},
      {"closing quote at 4097", withQuoteAt(kTextLineLimit + 1), "game01.gam"},
      {"entry's comma at 4097", withQuoteAt(kTextLineLimit + 8), "game01.gam"},
      {"carriage returns not counted", withQuoteAt(kTextLineLimit, 500), "Eins"},
      {"keyword past the limit", Padding(kTextLineLimit) + "SPIELNAME 1, \"Eins\"", "game01.gam"},
      {"keyword across the limit", Padding(kTextLineLimit - 8) + "SPIELNAME 1, \"Eins\"",
       "game01.gam"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameFor(c.table, "game01.gam"), c.expected) << c.what;
}

TEST_F(DisplayName, MissingTableGivesFileName) {
  for (const Lookup& l : kWorkedExample)
    EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, l.fileName), l.fileName);
  platform.AddFile("C:\\Spiel\\Game.dat", "SPIELNAME 1, \"Eins\"");
  EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, "game01.gam"), "game01.gam");
  nameTableDir = "C:\\Leer";
  platform.AddFolder("C:\\Leer");
  EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, "game01.gam"), "game01.gam");
}

TEST_F(DisplayName, TableLiesInNameTableDirOrAtTheCurrentDrivesRoot) {
  platform.drives = {{'C', ""}, {'D', ""}};
  platform.AddFile("C:\\Game.dat", "SPIELNAME 1, \"Auf C\"");
  platform.AddFile("D:\\Game.dat", "SPIELNAME 1, \"Auf D\"");
  platform.AddFile("D:\\Spiel\\Game.dat", "SPIELNAME 1, \"Im Spiel\"");
  EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, "game01.gam"), "Auf C");
  // The current folder supplies only the drive: the table in D:\Spiel is passed over for the one
  // at the root of D.
  platform.currentDir = "D:\\Spiel\\savegame";
  EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, "game01.gam"), "Auf D");
  nameTableDir = "D:\\Spiel";
  EXPECT_EQ(SavegameDisplayName(platform, nameTableDir, "game01.gam"), "Im Spiel");
}

// A table kept from the first call would still give "Alt" on the second.
TEST_F(DisplayName, ReadsTheTableAnewEachCall) {
  EXPECT_EQ(NameFor("SPIELNAME 1, \"Alt\"", "game01.gam"), "Alt");
  EXPECT_EQ(NameFor("SPIELNAME 1, \"Neu\"", "game01.gam"), "Neu");
}

TEST_F(DisplayName, TableReadOnceGivesTheNamesOfEveryLookup) {
  // The entry for 3 lies behind a zero byte, so game03.gam must still give its own file name.
  platform.AddFile("C:\\Game.dat",
                   "SPIELNAME 1, \"Nordinsel\"\r\nSPIELNAME 2, \"Suedbucht\"\r\n"
                   "SPIELNAME 10, \"Drei Felsen\"\r\n\0SPIELNAME 3, \"Dahinter\""s);
  Text table = ReadNameTableText(platform.OpenFile("C:\\Game.dat"));
  EXPECT_EQ(table.find('\r'), Text::npos);
  for (const Lookup& l : kWorkedExample)
    EXPECT_EQ(DisplayNameInTable(table, l.fileName), l.expected) << l.fileName;
}
