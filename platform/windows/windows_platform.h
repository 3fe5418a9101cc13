#pragma once

#include "platform/platform.h"

/// The platform on Windows: the registry, file system and locale through the system's ANSI
/// calls. A host path is a Windows path here, and host texts are already in the ANSI code page.
class WindowsPlatform : public Platform {
 public:
  /// Keeps the system's "drive not ready" boxes away, as a drive that is not ready is an
  /// expected outcome of every folder operation.
  WindowsPlatform();

  std::optional<Text> ReadRegistryString(const Text& key, const Text& name) override;
  bool DirectoryExists(const Text& path) override;
  std::vector<Text> ListFolder(const Text& pattern) override;
  std::vector<Text> ListSubfolders(const Text& folder) override;
  int CompareNames(const Text& a, const Text& b) override;
  std::string NameSortKey(const Text& name) override;
  std::unique_ptr<InputFile> OpenFile(const Text& path) override;
  std::unique_ptr<InputFile> OpenHostFile(const std::string& hostPath) override {
    return OpenFile(hostPath);
  }

  Text CurrentDir() override;
  bool SetCurrentDir(const Text& folder) override;
  std::vector<Drive> Drives() override;
  Text DriveFolder(char letter) override;

  std::optional<Text> PathFromHost(const std::string& hostPath) override;
  Text TextFromHost(const std::string& text) override { return text; }
  std::optional<std::string> PathOnHost(const Text& path) override;
};
