/*
 * Stores values in the registry, reads them back through WindowsPlatform and compares each outcome
 * as one line of text. A raw query that goes round the platform first confirms what was stored, so
 * that a later mismatch points at the platform's reading and not at the setup. The last test hands
 * the same platform to FindInstallDir, where registry values and folders on disk act together.
 */
#include <gtest/gtest.h>

#include <vector>

#include "location/install_dir.h"
#include "platform/testing/reference_registry.h"
#include "platform/testing/scripted_dialogs.h"
#include "platform/windows/scratch_space.h"
#include "platform/windows/windows_platform.h"

namespace {

const Text kKey = "Software\\ANNO1602";

// The raw ANSI query of a value of the game's key, in one comparable line.
std::string RawQuery(const Text& name) {
  HKEY key;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return "no key";
  DWORD type = 0;
  // A value of more than 4096 bytes would come out as a "status" line, since the query is made
  // once and the buffer does not grow.
  std::string data(4096, '\0');
  DWORD size = static_cast<DWORD>(data.size());
  LSTATUS status = RegQueryValueExA(key, name.c_str(), nullptr, &type,
                                    reinterpret_cast<BYTE*>(data.data()), &size);
  // Closed before the status is looked at, so that neither return below leaves the key open.
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return "status " + std::to_string(status);
  // The size counts the stored zeros as well, so the line shows the exact data and not just the
  // text before the first zero.
  return "type " + std::to_string(type) + ": " + data.substr(0, size);
}

// The string read's outcome in one comparable line: "no key", "text ..." or "error ...".
std::string ReadOutcome(Platform& platform, const Text& key, const Text& name) {
  try {
    std::optional<Text> text = platform.ReadRegistryString(key, name);
    // An empty text still counts as a result and gives "text "; "no key" stands only for a key
    // that could not be opened.
    return text ? "text " + *text : "no key";
  } catch (const EPlatformError& error) {
    return "error " + error.message;
  }
}

class WindowsRegistry : public testing::Test {
 protected:
  ScratchRegistry registry;
  ScriptedDialogs dialogs;
  WindowsPlatform platform;
};

TEST_F(WindowsRegistry, ReadsEveryReferenceValueAsTheProgramDoes) {
  std::vector<ReferenceRow> rows = ReadReferenceRows();
  ASSERT_EQ(rows.size(), 14u);
  for (const ReferenceRow& row : rows) {
    ASSERT_EQ(row.bytes.size(), row.length) << row.name;
    registry.SetValue(kKey, row.name, row.type, row.bytes);
    // Checked for each row before any conversion is judged.
    ASSERT_EQ(RawQuery(row.name), "type " + std::to_string(row.type) + ": " + row.bytes)
        << row.name;
  }
  struct Case {
    const char* name;
    std::string expected;
  };
  // Value names ignore case, so install_dir finds INSTALL_DIR. EXPAND keeps its %SystemDrive%
  // because the platform does not expand variables, NUL_EMBED ends at its first zero, and MISSING
  // reads as empty text because a failed size query counts as a missing value.
  for (const Case& c : std::initializer_list<Case>{
           {"INSTALL_DIR", "text C:\\Games\\ANNO1602\\"},
           {"install_dir", "text C:\\Games\\ANNO1602\\"},
           {"TWO_BS", "text C:\\Games\\ANNO1602\\\\"},
           {"EXPAND", "text %SystemDrive%\\ANNO1602"},
           {"DWORD5", "error Invalid data type for 'DWORD5'"},
           {"BINARY", "error Invalid data type for 'BINARY'"},
           {"MULTI", "error Invalid data type for 'MULTI'"},
           {"EMPTY", "text "},
           {"QUOTE_UML", "text say \"hi\" f\xfcr"},
           {"NUL_EMBED", "text ab"},
           {"EMPTY_LEN0", "text "},
           {"CP1252_A", "text \xe4\xc4\xdf\xe9\x80"},
           {"QWORD", "error Invalid data type for 'QWORD'"},
           {"ESC_W",
            "text tab\there|nl\nx|cr\ry|bel\a|del\x7f|c1\x01|\xfc"
            "b|\xfc"
            "1|\xfcz|\x80|??|bs\\"},
           {"SZ_ODDLEN", "text x"},
           {"MISSING", "text "},
       })
    EXPECT_EQ(ReadOutcome(platform, kKey, c.name), c.expected) << c.name;
}

TEST_F(WindowsRegistry, MissingKeyIsNotCreated) {
  // The length of 2 takes in the zero after the x. The value sits under a neighbouring key, so
  // kKey itself stays absent.
  registry.SetValue("Software\\Other", "INSTALL_DIR", REG_SZ, std::string("x", 2));
  EXPECT_EQ(ReadOutcome(platform, kKey, "INSTALL_DIR"), "no key");
  // Asked after the read, to show that the read did not create the key on its way.
  EXPECT_EQ(RawQuery("INSTALL_DIR"), "no key");
}

TEST_F(WindowsRegistry, EmptyDataOfAnyTypeReadsAsEmptyText) {
  // ReadStringValue returns at size 0 before it looks at the type, so even REG_DWORD gives no type
  // error here.
  for (DWORD type : {REG_DWORD, REG_BINARY, REG_MULTI_SZ, REG_QWORD, REG_EXPAND_SZ, REG_NONE}) {
    registry.SetValue(kKey, "INSTALL_DIR", type, "");
    EXPECT_EQ(ReadOutcome(platform, kKey, "INSTALL_DIR"), "text ") << type;
  }
}

// The search reads the registry through the platform, then tests folders through it.
TEST_F(WindowsRegistry, FindInstallDirFollowsTheValue) {
  ScratchFolder folder;
  // The first folder holds savegame directly, the second only below anno1602, which is why the
  // second expected result is longer than its registry value.
  folder.AddFolder("Trailing\\savegame");
  folder.AddFolder("Fallback\\anno1602\\savegame");
  const Text& root = folder.path();
  struct Case {
    const char* why;
    DWORD type;
    std::string value;
    std::string expected;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"trailing backslash removed", REG_SZ, root + "\\Trailing\\", root + "\\Trailing"},
           {"fallback below the folder", REG_EXPAND_SZ, root + "\\Fallback",
            root + "\\Fallback\\anno1602"},
           {"number", REG_DWORD, std::string("\1\0\0\0", 4),
            "error Invalid data type for 'INSTALL_DIR'"},
       }) {
    // Texts are stored with their ending zero; the number must stay at exactly four bytes.
    registry.SetValue(kKey, "INSTALL_DIR", c.type, c.type == REG_DWORD ? c.value : c.value + '\0');
    std::string found;
    try {
      found = FindInstallDir(platform, dialogs);
    } catch (const EPlatformError& error) {
      found = "error " + error.message;
    }
    EXPECT_EQ(found, c.expected) << c.why;
  }
  // None of the cases may ask the user anything, not even the one that ends in an error.
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
