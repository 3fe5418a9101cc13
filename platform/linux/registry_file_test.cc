/*
 * Checks that look-ups in user.reg text give the expected status, type code and ANSI bytes, and
 * that the string read built on them gives the expected text, missing key or error. The contents
 * come from a sample file or are built in place, with a valid header put before the body under
 * test. Outcomes are flattened to one line of text, so a single comparison covers status, type and
 * data and a failure shows all of them. The tests share no changing state; those using the sample
 * need a working directory from which its relative path resolves.
 */
#include "platform/linux/registry_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/platform.h"
#include "platform/testing/reference_registry.h"

namespace {

// One backslash at run time. Section lines in the contents below spell it as two, because the file
// escapes a backslash with another, and so as four in a C++ literal.
const Text kKey = "Software\\ANNO1602";

// A file that cannot be opened gives an empty string, not an error. A test that would still pass
// on empty contents must therefore assert that it got some.
std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The blank stands before each byte, so empty data adds nothing and the outcome reads "type 3:"
// without a trailing blank.
std::string Hex(std::string_view bytes) {
  std::string hex;
  // Unsigned on purpose: where char is signed, 0x80 would be printed as ffffff80 and then cut to
  // "ff" by the four-byte buffer.
  for (unsigned char byte : bytes) {
    char digits[4];
    std::snprintf(digits, sizeof digits, " %02x", byte);
    hex += digits;
  }
  return hex;
}

// The query's outcome in one comparable line, such as "type 1: 61 00".
std::string Describe(const RegistryQuery& query) {
  // Type and data mean something only when the value was found, so the other outcomes leave them
  // out.
  switch (query.status) {
    case RegistryStatus::kKeyMissing:
      return "no key";
    case RegistryStatus::kValueMissing:
      return "no value";
    case RegistryStatus::kUndecodable:
      return "undecodable";
    case RegistryStatus::kFound:
      break;
  }
  return "type " + std::to_string(query.type) + ":" + Hex(query.data);
}

// The string read's outcome in one comparable line: "no key", "text ..." or "error ...".
std::string ReadOutcome(std::string_view userReg, const Text& key, const Text& name) {
  // Keeps apart a key that does not open ("no key") and a missing or empty value ("text " with
  // nothing after it). The error's message is part of the outcome, so its wording and the value
  // name in it are tested too.
  try {
    std::optional<Text> text = ReadRegistryString(userReg, key, name);
    return text ? "text " + *text : "no key";
  } catch (const EPlatformError& error) {
    return "error " + error.message;
  }
}

// The lines after the header start with neither a bracket, a quote nor "@", so the reader skips
// them. The body thus begins outside any section: a value line placed first in it belongs to no
// key. The blank line just before the body also means that its first line cannot be a
// continuation.
std::string UserReg(std::string_view body) {
  return "WINE REGISTRY Version 2\n;; All keys relative to "
         "REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
         "\n#arch=win64\n\n" +
         std::string(body);
}

// The number after the bracket and the "#time" line are passed over by the reader. The value line
// may hold newlines of its own, for hex data that goes on. The newline added here ends the
// contents, so data whose last character is a backslash finds no line to continue on.
std::string SampleKeyWith(std::string_view valueLine) {
  return UserReg("[Software\\\\ANNO1602] 1797338863\n#time=1dd8c927a70832a\n" +
                 std::string(valueLine) + "\n");
}

TEST(QueryRegistryValueA, ReproducesTheWindowsReadOfEveryReferenceValue) {
  std::string sample = ReadFile("testdata/user.reg.sample");
  std::vector<ReferenceRow> rows = ReadReferenceRows();
  // Guards the loop below: with no rows read it would pass without checking anything.
  ASSERT_EQ(rows.size(), 14u);
  for (const ReferenceRow& row : rows) {
    // Checks the reference row itself first, so that a badly read row is not taken for a fault in
    // the query.
    ASSERT_EQ(row.bytes.size(), row.length) << row.name;
    RegistryQuery query = QueryRegistryValueA(sample, kKey, row.name);
    EXPECT_EQ(Describe(query), "type " + std::to_string(row.type) + ":" + Hex(row.bytes))
        << row.name;
  }
}

// Values of the sample that the reference leaves out, read by Wine's rules: an octal escape
// takes at most three octal digits, and "\\x" is a backslash and a plain x.
TEST(QueryRegistryValueA, ReadsTheSampleValuesOutsideTheReference) {
  std::string sample = ReadFile("testdata/user.reg.sample");
  std::string longBin;
  for (int byte = 0; byte < 100; ++byte) longBin.push_back(static_cast<char>(byte));
  // The literals are split after "\x01" because a C++ hex escape takes every hex digit that
  // follows: "\x017" would be one character. The zero is added as a char, since a string built
  // from a literal ends at its first zero.
  std::string escapes = std::string(
                            "b\b|v\v|f\f|e\x1b|us\x1f|one-then-7:\x01"
                            "7|nul-then-1:") +
                        '\0' +
                        "1|one-then-9:\x01"
                        "9|bs-then-x:\\x|q\"|end";
  struct Case {
    const char* name;
    uint32_t type;
    std::string bytes;
  };
  // The extra zero on ESC_W2 is the terminator that the parser adds to each quoted string; it
  // comes on top of the zero inside the text.
  for (const Case& c : {Case{"ESC_W2", 1, escapes + std::string(1, '\0')},
                        Case{"DWORD_MAX", 4, "\xff\xff\xff\xff"}, Case{"LONGBIN", 3, longBin}})
    EXPECT_EQ(Describe(QueryRegistryValueA(sample, kKey, c.name)),
              "type " + std::to_string(c.type) + ":" + Hex(c.bytes))
        << c.name;
}

TEST(QueryRegistryValueA, DecodesEachDataForm) {
  struct Case {
    // What follows the equals sign on the value line, including any continuation lines.
    const char* data;
    const char* expected;
  };
  // Strings pass through UTF-16 to Windows-1252, where a character without a counterpart becomes
  // 3f. So e4,00,ac,20,00,4e,00,00 is the units 00E4, 20AC, 4E00 and 0000, giving e4 80 3f 00. Hex
  // data gets no terminator: 61,00 is one unit and gives 61 alone. The type 100000003 is
  // hexadecimal and keeps its low 32 bits, 3. "\x12345" takes four digits, so U+1234 gives 3f and
  // the 5 stays. The lone c3 gives one 3f, and the bar after it is still read as itself.
  for (const Case& c : std::initializer_list<Case>{
           {"\"a\"", "type 1: 61 00"},
           {"str:\"a\"", "type 1: 61 00"},
           {"str(2):\"%x%\"", "type 2: 25 78 25 00"},
           {"str(7):\"a\\0b\\0\"", "type 7: 61 00 62 00 00"},
           {"\"a\"ignored after the quote", "type 1: 61 00"},
           {"hex:", "type 3:"},
           {"hex:1,2, 3 ,0a", "type 3: 01 02 03 0a"},
           {"hex:01 02", "type 3: 01 02"},
           {"hex:0x1f,000ff", "type 3: 1f ff"},
           {"hex:01,\\\n  02,\\ anything after the backslash\n  03", "type 3: 01 02 03"},
           {"hex(b):01,02", "type 11: 01 02"},
           {"hex(0):01", "type 0: 01"},
           {"hex():ab", "type 0: ab"},
           {"hex(0x1):61,00", "type 1: 61"},
           {"hex(-1):", "type 4294967295:"},
           {"hex(100000003):", "type 3:"},
           {"hex(2):e4,00,ac,20,00,4e,00,00", "type 2: e4 80 3f 00"},
           {"hex(7):41,00,00,00,00", "type 7: 41 00"},
           {"dword:5", "type 4: 05 00 00 00"},
           {"dword:DEADbeef ", "type 4: ef be ad de"},
           {"\"\\x\\xg\\x12345\"", "type 1: 78 78 67 3f 35 00"},
           {"\"\\q\\9\\]\\377\\0\"", "type 1: 71 39 5d ff 00 00"},
           {"\"\xc3\xbc\xe2\x82\xac\xf0\x9f\x98\x80\\\xc3\xbc\"", "type 1: fc 80 3f 3f fc 00"},
           {"\"\xc4\x81\\x0101\xef\xbc\x8a\xd0\x96\"", "type 1: 61 61 2a 3f 00"},
           {"\"\xff|\xc3|\xc0\xaf|\xe0\x80\xaf|\xf4\x90\x80\x80|\xed\xa0\x80\"",
            "type 1: 3f 7c 3f 7c 3f 3f 7c 3f 3f 7c 3f 3f 3f 7c 3f 00"},
       })
    EXPECT_EQ(
        Describe(QueryRegistryValueA(SampleKeyWith(std::string("\"v\"=") + c.data), kKey, "v")),
        c.expected)
        << c.data;
}

TEST(QueryRegistryValueA, ReportsDataThatCannotBeDecoded) {
  // The name and equals sign are intact in each line, so the value exists and must not be reported
  // as missing. 100 exceeds a byte; a second comma in a row is not skipped; "0x" without a digit
  // after it reads as 0 and leaves the x before the bracket; "hex( )" has no digits, so reading
  // goes back to the blank and finds no closing bracket there.
  for (const char* data : {"\"abc",
                           "\"abc\\\"",
                           "\"ab\\",
                           "str(2):abc",
                           "str(3):\"a\"",
                           "hex:100",
                           "hex:01,,02",
                           "hex:zz",
                           "hex:01;",
                           "hex:01,\\",
                           "hex:01,\\\n  zz",
                           "hex(1:00",
                           "hex(x):00",
                           "hex(0x):00",
                           "hex( ):00",
                           "dword:",
                           "dword:zz",
                           "dword:123456789",
                           "dword:12 34",
                           "dword:0x12",
                           "bogus",
                           "",
                           "'a'"})
    EXPECT_EQ(Describe(QueryRegistryValueA(SampleKeyWith(std::string("\"v\"=") + data), kKey, "v")),
              "undecodable")
        << data;
}

TEST(QueryRegistryValueA, LineWithoutNameAndEqualsSignDefinesNoValue) {
  // In the third line the name read is "v=", and in the fourth the escaped quote makes it run on
  // to the next quote; no equals sign follows either. The last line starts with neither a quote
  // nor "@". The key itself exists, hence "no value" and not "no key".
  for (const char* line : {"\"v\"", "\"v\" \"x\"", "\"v=\"x\"", "\"v\\\"=\"x\"", "v=\"x\""})
    EXPECT_EQ(Describe(QueryRegistryValueA(SampleKeyWith(line), kKey, "v")), "no value") << line;
}

TEST(ReadRegistryString, FindsKeysAndValuesAsWineLoadsThem) {
  struct Case {
    const char* why;
    // A std::string, since some contents hold a zero byte that a C string would end at.
    std::string userReg;
    const char* expected;
    Text key = kKey;
    // Key and name are given in Windows-1252 while the file holds UTF-8: "f\xdcr" has to match a
    // name stored with c3 bc, in the other letter case.
    Text name = "INSTALL_DIR";
  };
  const std::string valueX = "\"INSTALL_DIR\"=\"x\"\n";
  // A continuation is taken whatever it holds. After "hex:01,\" the line "[Software\\ANNO1602]" is
  // read as data, fails at its bracket and is used up, so the section never opens. For the same
  // reason a swallowed "[Other]" leaves the lines after it in the key asked for. After "[Broken"
  // there is no valid section, value lines are not parsed at all, and so the next line stands on
  // its own.
  for (const Case& c : std::initializer_list<Case>{
           {"empty file", "", "no key"},
           {"other header", "WINE REGISTRY Version 1\n[Software\\\\ANNO1602]\n" + valueX, "no key"},
           {"CRLF lines",
            "WINE REGISTRY Version 2\r\n[Software\\\\ANNO1602] 1\r\n\"INSTALL_DIR\"=\"x\"\r\n",
            "text x"},
           {"letter case", UserReg("[SOFTWARE\\\\anno1602]\n\"install_dir\"=\"x\"\n"), "text x"},
           {"letter case outside ASCII", UserReg("[Software\\\\ANNO1602]\n\"F\xc3\xbcr\"=\"x\"\n"),
            "text x", kKey, "f\xdcr"},
           {"sibling key only", UserReg("[Software\\\\ANNO1602x]\n" + valueX), "no key"},
           {"subkey only", UserReg("[Software\\\\ANNO1602\\\\Sub]\n" + valueX), "text "},
           {"key asked with a trailing backslash", UserReg("[Software\\\\ANNO1602]\n" + valueX),
            "text x", "Software\\ANNO1602\\"},
           {"key asked with a leading backslash", UserReg("[Software\\\\ANNO1602]\n" + valueX),
            "no key", "\\Software\\ANNO1602"},
           {"runs of backslashes", UserReg("[Software\\\\\\\\ANNO1602\\\\]\n" + valueX), "text x"},
           {"section with a leading backslash", UserReg("[\\\\Software\\\\ANNO1602]\n" + valueX),
            "no key"},
           {"key in two sections",
            UserReg("[Software\\\\ANNO1602]\n\"A\"=\"1\"\n[Other]\n\"INSTALL_DIR\"=\"o\"\n"
                    "[Software\\\\ANNO1602]\n" +
                    valueX),
            "text x"},
           {"value before any section", UserReg(valueX + "[Software\\\\ANNO1602]\n"), "text "},
           {"value after a broken section",
            UserReg("[Software\\\\ANNO1602]\n\"INSTALL_DIR\"=\"a\"\n[Broken\n"
                    "\"INSTALL_DIR\"=dword:1\n"),
            "text a"},
           {"continuation eats a section line",
            UserReg("[Other]\n\"q\\\"\xc3\xbc\\\\\"=hex:01,\\\n[Software\\\\ANNO1602]\n" + valueX),
            "no key"},
           {"continuation eats a value line",
            UserReg("[Software\\\\ANNO1602]\n\"b\"=hex:01,\\\n  " + valueX), "text "},
           {"continuation of a value without key is a line of its own",
            UserReg("[Broken\n\"b\"=hex:01,\\\n[Software\\\\ANNO1602]\n" + valueX), "text x"},
           {"other value broken",
            UserReg("[Software\\\\ANNO1602]\n\"OTHER\"=hex:zz\n\"X\n" + valueX), "text x"},
           {"indented lines, comments and options",
            UserReg("  [Software\\\\ANNO1602]\n#time=1\n;; c\n\t" + valueX), "text x"},
           {"last line wins",
            UserReg("[Software\\\\ANNO1602]\n\"INSTALL_DIR\"=\"a\"\n\"install_dir\"=\"b\"\n"),
            "text b"},
           {"last line broken",
            UserReg("[Software\\\\ANNO1602]\n\"INSTALL_DIR\"=\"a\"\n\"INSTALL_DIR\"=hex:zz\n"),
            "error Failed to get data for 'INSTALL_DIR'"},
           {"zero byte ends the line",
            UserReg("[Software\\\\ANNO1602]\n\"INSTALL_DIR\"=\"ab" + std::string(1, '\0') +
                    "cd\"\n"),
            "error Failed to get data for 'INSTALL_DIR'"},
           {"default value", UserReg("[Software\\\\ANNO1602]\n@=\"d\"\n"), "text d", kKey, ""},
           {"empty name is the default value", UserReg("[Software\\\\ANNO1602]\n\"\"=\"d\"\n"),
            "text d", kKey, ""},
           {"name asked ends at a zero byte", UserReg("[Software\\\\ANNO1602]\n" + valueX),
            "text x", kKey, std::string("INSTALL_DIR\0x", 13)},
           {"root key", UserReg("[]\n" + valueX), "text x", ""},
           // Section lines that only look like the key's, or that hex data takes along.
           {"continuation of continuation eats a section line",
            UserReg("[Other]\n\"b\"=hex:01,\\\n 02 \\\n[Software\\\\ANNO1602]\n" + valueX),
            "no key"},
           {"section line after a string holding backslashes",
            UserReg("[Other]\n\"p\"=\"C:\\\\x\\\\\"\n[Software\\\\ANNO1602]\n" + valueX), "text x"},
           {"section line after hex data that ended badly",
            UserReg("[Other]\n\"b\"=hex:01,\\\nzz\n[Software\\\\ANNO1602]\n" + valueX), "text x"},
           {"hex data of the key takes a section line along",
            UserReg("[Software\\\\ANNO1602]\n\"b\"=hex:01,\\\n[Other]\n" + valueX), "text x"},
           {"escaped letters in the section line",
            UserReg("[Software\\\\\\x41nno\\061602]\n" + valueX), "text x"},
           {"section line inside a value",
            UserReg("[Other]\n\"v\"=\" [Software\\\\ANNO1602]\"\n" + valueX), "no key"},
           {"section line behind a zero byte",
            UserReg(std::string(1, '\0') + "[Software\\\\ANNO1602]\n" + valueX), "no key"},
           {"key section without its closing bracket", UserReg("[Software\\\\ANNO1602\n" + valueX),
            "no key"},
       }) {
    EXPECT_EQ(ReadOutcome(c.userReg, c.key, c.name), c.expected) << c.why;
    // Runs on every case, since the quick query finds section lines by searching and could be
    // misled by one that is swallowed, quoted or behind a zero byte.
    EXPECT_EQ(Describe(QueryRegistryValueA(c.userReg, c.key, c.name)),
              Describe(QueryRegistryValueAEveryLine(c.userReg, c.key, c.name)))
        << c.why;
  }
}

// The quick query reads only the key's sections line by line; every line read gives the same.
TEST(QueryRegistryValueA, AnswersAsReadingEveryLine) {
  std::string sample = ReadFile("testdata/user.reg.sample");
  // On empty contents both queries answer "no key" and would agree without testing anything.
  ASSERT_FALSE(sample.empty());
  // Ends in a backslash, so whatever line is put after it is read as more hex data.
  const std::string other = "[Other]\n\"b\"=hex:01,\\\n";
  struct Case {
    std::string userReg;
    Text key;
    Text name;
  };
  // In the second built case the blank line is the continuation, so the Sub section stands and the
  // key exists without the value. In the third the middle section line is swallowed and its "b"
  // falls to Other; the last section then makes the value undecodable. In the fourth "[Other]" is
  // swallowed, so the dword still belongs to the key and wins as the last line.
  for (const Case& c : std::initializer_list<Case>{
           {sample, kKey, "INSTALL_DIR"},
           {sample, "Software\\Other", "INSTALL_DIR"},
           {sample, "", "INSTALL_DIR"},
           {UserReg(other + "[Software\\\\ANNO1602]\n\"v\"=\"x\"\n"), kKey, "v"},
           {UserReg(other + "\n[Software\\\\ANNO1602\\\\Sub]\n\"v\"=\"x\"\n"), kKey, "v"},
           {UserReg("[Software\\\\ANNO1602] 1\n\"v\"=\"a\"\n" + other + "[Software\\\\ANNO1602]\n" +
                    "\"v\"=\"b\"\n[Software\\\\ANNO1602]\n\"v\"=hex:zz\n"),
            kKey, "v"},
           {UserReg("[Software\\\\ANNO1602]\n\"v\"=hex:01,\\\n  [Other]\n\"v\"=dword:1\n"), kKey,
            "v"},
       })
    EXPECT_EQ(Describe(QueryRegistryValueA(c.userReg, c.key, c.name)),
              Describe(QueryRegistryValueAEveryLine(c.userReg, c.key, c.name)))
        << c.userReg;
}

TEST(ReadRegistryString, ReadsOnlyTheTwoStringTypesUpToTheirFirstZero) {
  std::string sample = ReadFile("testdata/user.reg.sample");
  ASSERT_FALSE(sample.empty());
  struct Case {
    const char* name;
    const char* expected;
  };
  // MULTI is refused although its data is converted like a string's, because the read accepts
  // types 1 and 2 only. The lower-case "dword_max" shows that the error names the value as asked,
  // not as stored. MISSING is empty text because its key exists.
  for (const Case& c : std::initializer_list<Case>{
           {"INSTALL_DIR", "text C:\\Games\\ANNO1602\\"},
           {"install_dir", "text C:\\Games\\ANNO1602\\"},
           {"TWO_BS", "text C:\\Games\\ANNO1602\\\\"},
           {"EXPAND", "text %SystemDrive%\\ANNO1602"},
           {"CP1252_A", "text \xe4\xc4\xdf\xe9\x80"},
           {"NUL_EMBED", "text ab"},
           {"SZ_ODDLEN", "text x"},
           {"ESC_W2",
            "text b\b|v\v|f\f|e\x1b|us\x1f|one-then-7:\x01"
            "7|nul-then-1:"},
           {"EMPTY", "text "},
           {"EMPTY_LEN0", "text "},
           {"MISSING", "text "},
           {"DWORD5", "error Invalid data type for 'DWORD5'"},
           {"dword_max", "error Invalid data type for 'dword_max'"},
           {"BINARY", "error Invalid data type for 'BINARY'"},
           {"MULTI", "error Invalid data type for 'MULTI'"},
           {"QWORD", "error Invalid data type for 'QWORD'"},
       })
    EXPECT_EQ(ReadOutcome(sample, kKey, c.name), c.expected) << c.name;
  EXPECT_EQ(ReadOutcome(sample, "Software\\Other", "INSTALL_DIR"), "no key");
}

TEST(ReadRegistryString, EmptyDataOfAnyTypeReadsAsEmptyText) {
  // Emptiness is tested before the type, so even types that are otherwise refused give empty text.
  // The empty data is written in hex form because "dword:" without digits cannot be decoded and a
  // quoted string always gets a terminator.
  for (const char* data : {"hex:", "hex(4):", "hex(7):", "hex(b):"})
    EXPECT_EQ(
        ReadOutcome(SampleKeyWith(std::string("\"INSTALL_DIR\"=") + data), kKey, "INSTALL_DIR"),
        "text ")
        << data;
}

}  // namespace
