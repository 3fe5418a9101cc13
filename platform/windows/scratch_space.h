#pragma once

#include <windows.h>

#include <string>

#include "core/text.h"

// Places for the Windows platform's tests to change freely: a folder of their own and a
// registry of their own, both gone when the test ends.

/// A new folder below the system's temporary folder, removed with all it holds when destroyed.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  /// The folder's full path, without a trailing backslash.
  const Text& path() const { return path_; }
  /// Makes folder relative below it, with the folders above; returns its full path.
  Text AddFolder(const Text& relative) const;
  /// Writes file relative below it, holding contents; returns its full path.
  Text AddFile(const Text& relative, const std::string& contents) const;

 private:
  Text path_;
};

/// HKEY_CURRENT_USER redirected to a new scratch key while it lives; the key is deleted after.
class ScratchRegistry {
 public:
  ScratchRegistry();
  ~ScratchRegistry();
  ScratchRegistry(const ScratchRegistry&) = delete;
  ScratchRegistry& operator=(const ScratchRegistry&) = delete;

  /// Sets value name of key below HKEY_CURRENT_USER to exactly bytes through the ANSI call,
  /// creating the key.
  void SetValue(const Text& key, const Text& name, DWORD type, const std::string& bytes) const;

 private:
  Text name_;
  HKEY root_ = nullptr;
};
