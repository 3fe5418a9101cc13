#pragma once

#include <sys/types.h>

#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/text.h"

// A Windows name that is not the exact host name is found by reading the folder. Reading it again
// for every name made a listing of a big folder quadratic, so a folder's entries are kept by
// their Windows names and reused as long as the folder cannot have changed since it was read:
// the same folder (device and inode) with the same change time, and that time old enough that a
// later change could not have left it as it was.

/// The entries of host folders by their Windows names, read once while the folder stays as it was.
class FolderIndex {
 public:
  /// The entry of host folder that Windows name component reaches when its exact host name is
  /// missing; nullopt when no entry does.
  std::optional<std::string> Find(const std::string& path, const Text& component);

 private:
  struct Folder {
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed{};
    /// The first entry whose name is its folded Windows name in Unicode, by that name.
    std::unordered_map<std::string, std::string> byName;
  };

  /// The entry that component reaches in folder, as Find gives it.
  static std::optional<std::string> Choose(const Folder& folder, const Text& component);
  /// Adds the entries of the host folder at path to folder.
  static void Read(const std::string& path, Folder& folder);

  std::mutex mutex_;
  std::unordered_map<std::string, Folder> folders_;
};
