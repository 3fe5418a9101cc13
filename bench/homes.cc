/*
 * Writes throwaway Wine homes to disk: one registry text is built in memory, then copied into each
 * prefix's user.reg.
 */
#include "bench/homes.h"

#include <fstream>

namespace fs = std::filesystem;

std::string UserReg() {
  std::string reg =
      "WINE REGISTRY Version 2\n;; All keys relative to \\\\User\\\\S-1-5-21-0-0-0-1000\n";
  for (int key = 0; key < 50; ++key) {
    reg += "\n[Software\\\\Wine\\\\Settings" + std::to_string(key) + "] 1797420929\n";
    reg += "#time=1dd8d518d227766\n";
    // Numbers stay distinct across keys because value stays below 100: key 49, value 11 gives
    // 4911.
    for (int value = 0; value < 12; ++value)
      reg += "\"Value" + std::to_string(value) + "\"=\"C:\\\\windows\\\\system32\\\\some.dll,-" +
             std::to_string(key * 100 + value) + "\"\n";
  }
  return reg;
}

void MakePrefix(const fs::path& prefix, const std::string& userReg) {
  fs::create_directories(prefix / "dosdevices");
  fs::create_directories(prefix / "drive_c");
  // The target resolves from dosdevices, not the working directory. An existing link makes this
  // throw, so prefix must be new.
  fs::create_directory_symlink("../drive_c", prefix / "dosdevices/c:");
  fs::create_directory_symlink("/", prefix / "dosdevices/z:");
  std::ofstream(prefix / "user.reg") << userReg;
}

void MakeSteamHome(const fs::path& home, int count) {
  std::string reg = UserReg();
  MakePrefix(home / ".wine", reg);
  fs::path compatdata = home / ".local/share/Steam/steamapps/compatdata";
  // Ids step by ten: a count of 200 gives 200000 to 201990.
  for (int id = 0; id < count; ++id)
    MakePrefix(compatdata / std::to_string(200000 + id * 10) / "pfx", reg);
}
