#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

/// Opens host file path for reading when it is a regular file, without ever blocking on a pipe
/// or a device; null otherwise.
std::unique_ptr<InputFile> OpenRegularFile(const std::string& path);

/// The whole of file, when it holds at most maxBytes and reads; nullopt otherwise.
std::optional<std::string> ReadWholeFile(InputFile& file, size_t maxBytes);

/// The whole of regular file path, when it opens and holds at most maxBytes; nullopt otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes);

/// A host file opened as OpenRegularFile opens it, or why it did not open.
struct RegularFileOpening {
  /// Null when the file is missing or cannot be read.
  std::unique_ptr<InputFile> file;
  /// Why a file that exists cannot be read, in words for the user such as "it is a folder";
  /// empty when it opened or does not exist.
  std::string problem;
  /// The file's device and inode, when it opened: one file under several names is one file.
  dev_t device = 0;
  ino_t inode = 0;
};

/// Opens host file path as OpenRegularFile does, telling why a file that exists does not open.
/// When seenRegular, the caller has just seen a regular file there, and its kind is not looked
/// at again before it opens (only after).
RegularFileOpening OpenRegularFileTelling(const std::string& path, bool seenRegular = false);
