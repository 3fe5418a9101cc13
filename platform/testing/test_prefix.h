#pragma once

#include <string>

#include "platform/linux/linux_platform.h"
#include "platform/testing/scripted_dialogs.h"

/// A real Wine prefix in a fresh temporary folder, with the platform over it. The process's
/// current folder comes back when it ends.
class TestPrefix {
 public:
  TestPrefix();
  ~TestPrefix();

  /// The host path of relative inside the prefix.
  std::string Path(const std::string& relative) const;
  /// Makes a folder (and its parents) inside the prefix.
  void AddFolder(const std::string& relative);
  /// Writes a file inside the prefix, making its folders.
  void AddFile(const std::string& relative, const std::string& contents);
  /// Links drive letter (lower case) to a folder inside the prefix, which need not exist.
  void LinkDrive(char letter, const std::string& relative);
  /// Writes user.reg with these lines under the key Software\ANNO1602; no key when empty.
  void WriteGameKey(const std::string& valueLines);
  /// Starts the platform over the prefix with current folder at; earlier ones are dropped.
  LinuxPlatform& Start(const Text& currentDir = "C:\\");
  /// The platform the last Start made.
  LinuxPlatform& platform() const { return *platform_; }

  ScriptedDialogs dialogs;

 private:
  std::string root_;
  std::string previousDir_;
  std::unique_ptr<LinuxPlatform> platform_;
};
