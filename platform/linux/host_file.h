#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

/// Opens host file path for reading when it is a regular file, without ever blocking on a pipe
/// or a device; null otherwise.
std::unique_ptr<InputFile> OpenRegularFile(const std::string& path);

/// The whole of regular file path, when it opens and holds at most maxBytes; nullopt otherwise.
std::optional<std::string> ReadRegularFile(const std::string& path, size_t maxBytes);
