#pragma once

#include <map>
#include <memory>
#include <set>

#include "platform/platform.h"

/// An in-memory platform for tests. Paths are full Windows paths; letter case is ignored as
/// Windows ignores it, and a path that starts with a backslash lies on the current drive.
class FakePlatform : public Platform {
 public:
  /// Adds a file with contents; its folders come into being with it.
  void AddFile(const Text& path, std::string contents);
  /// Adds a folder and its parents.
  void AddFolder(const Text& path);
  /// A file that opens, but whose read delivers fewer bytes than its size.
  void AddShortReadFile(const Text& path, uint64_t claimedSize, std::string contents);

  /// String values by key and name (both compared ignoring case); a key absent does not open.
  std::map<Text, std::map<Text, Text>> registry;
  /// Entries the listing yields for a folder, in order, when set; else the folder's own entries.
  std::map<Text, std::vector<Text>> listingOrder;
  Text currentDir = "C:\\";
  std::vector<Drive> drives = {{'C', ""}};
  /// Drive letters whose folders cannot be entered, like a drive without a medium.
  std::set<char> unreadyDrives;
  /// What Source tells.
  SystemSource source;

  std::optional<Text> ReadRegistryString(const Text& key, const Text& name) override;
  bool DirectoryExists(const Text& path) override;
  std::vector<Text> ListFolder(const Text& pattern) override;
  std::vector<Text> ListSubfolders(const Text& folder) override;
  int CompareNames(const Text& a, const Text& b) override;
  std::string NameSortKey(const Text& name) override;
  std::unique_ptr<InputFile> OpenFile(const Text& path) override;
  /// Host paths are Windows paths here. It reads only the files and the current folder, which
  /// nothing changes while a scan's threads open savegames; an override of OpenFile must be as
  /// safe on many threads.
  std::unique_ptr<InputFile> OpenHostFile(const std::string& hostPath) override {
    return OpenFile(hostPath);
  }
  Text CurrentDir() override { return currentDir; }
  bool SetCurrentDir(const Text& folder) override;
  std::vector<Drive> Drives() override { return drives; }
  Text DriveFolder(char letter) override { return Text(1, letter) + ":\\"; }
  /// Host paths are Windows paths here.
  std::optional<Text> PathFromHost(const std::string& hostPath) override;
  std::optional<std::string> PathOnHost(const Text& path) override;
  Text TextFromHost(const std::string& text) override { return text; }
  SystemSource Source() override { return source; }

  /// The key under which path is held: absolute, without trailing backslash, lower case.
  Text Key(const Text& path) const;

 private:
  struct File {
    std::shared_ptr<const std::string> contents;
    uint64_t claimedSize;
  };
  std::map<Text, File> files_;
  std::set<Text> folders_;
};
