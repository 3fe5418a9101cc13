#pragma once

#include <memory>

#include "platform/linux/wine_prefix.h"
#include "platform/platform.h"

/// The platform on Linux: Windows paths over a Wine prefix's drives, the registry from the
/// prefix's user.reg, the user's locale for name order.
class LinuxPlatform : public Platform {
 public:
  /// Takes the current folder from the host's, when a drive holds it, else the first drive's root.
  explicit LinuxPlatform(WinePrefix prefix);
  ~LinuxPlatform() override;

  std::optional<Text> ReadRegistryString(const Text& key, const Text& name) override;
  bool DirectoryExists(const Text& path) override;
  std::vector<Text> ListFolder(const Text& pattern) override;
  std::vector<Text> ListSubfolders(const Text& folder) override;
  int CompareNames(const Text& a, const Text& b) override;
  std::string NameSortKey(const Text& name) override;
  std::unique_ptr<InputFile> OpenFile(const Text& path) override;
  std::unique_ptr<InputFile> OpenHostFile(const std::string& hostPath) override;
  Text CurrentDir() override { return currentDir_; }
  bool SetCurrentDir(const Text& folder) override;
  std::vector<Drive> Drives() override;
  Text DriveFolder(char letter) override;
  std::optional<Text> PathFromHost(const std::string& hostPath) override {
    return WindowsPath(hostPath);
  }
  std::optional<std::string> PathOnHost(const Text& path) override;
  std::vector<std::optional<std::string>> PathsOnHost(const Text& folderPrefix,
                                                      const std::vector<Text>& names) override;
  Text TextFromHost(const std::string& text) override;
  SystemSource Source() override { return prefix_.Description(); }

  /// The prefix the platform stands on.
  const WinePrefix& Prefix() const { return prefix_; }

  /// The host path of a Windows path, relative ones taken from the current folder, as Wine finds
  /// it whatever the path's length.
  std::optional<std::string> HostPath(const Text& path) const;
  /// The Windows path of a host path, relative ones taken from the host's current folder.
  std::optional<Text> WindowsPath(const std::string& hostPath) const;

 private:
  /// SetCurrentDir for a folder of any length.
  bool EnterFolder(const Text& folder);

  WinePrefix prefix_;
  Text currentDir_;
};
