/*
 * Builds a Wine prefix on disk in a temporary folder and runs a LinuxPlatform over it. Tests add
 * files, drives and registry text, then call Start, which must precede any use of platform().
 */
#include "platform/testing/test_prefix.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TestPrefix::TestPrefix() {
  previousDir_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "tarnoquell-prefix-XXXXXX").string();
  // mkdtemp replaces the X characters in pattern itself, so it needs a writable buffer.
  root_ = mkdtemp(pattern.data());
  AddFolder("dosdevices");
  AddFolder("drive_c");
  LinkDrive('c', "drive_c");
}

TestPrefix::~TestPrefix() {
  platform_.reset();
  // The process leaves the prefix before the folder is removed.
  fs::current_path(previousDir_);
  // With an error code, remove_all reports failure without throwing out of the destructor.
  std::error_code error;
  fs::remove_all(root_, error);
}

std::string TestPrefix::Path(const std::string& relative) const { return root_ + "/" + relative; }

void TestPrefix::AddFolder(const std::string& relative) { fs::create_directories(Path(relative)); }

void TestPrefix::AddFile(const std::string& relative, const std::string& contents) {
  fs::create_directories(fs::path(Path(relative)).parent_path());
  std::ofstream(Path(relative), std::ios::binary) << contents;
}

void TestPrefix::LinkDrive(char letter, const std::string& relative) {
  // A link target is resolved from the link's own folder, dosdevices, hence the "../" to reach the
  // prefix root.
  fs::create_symlink("../" + relative, Path(std::string("dosdevices/") + letter + ":"));
}

void TestPrefix::WriteGameKey(const std::string& valueLines) {
  std::string reg =
      "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
      "\n#arch=win64\n\n[Software\\\\Wine] 1797338000\n\"Version\"=\"win10\"\n\n";
  if (!valueLines.empty())
    reg += "[Software\\\\ANNO1602] 1797338863\n#time=1dd8c927a70832a\n" + valueLines + "\n";
  AddFile("user.reg", reg);
}

LinuxPlatform& TestPrefix::Start(const Text& currentDir) {
  // The old platform is destroyed before its successor is built, so two never overlap.
  platform_.reset();
  platform_ = std::make_unique<LinuxPlatform>(WinePrefix::FromFolder(root_));
  platform_->SetCurrentDir(currentDir);
  return *platform_;
}
