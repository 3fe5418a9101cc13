#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

// HKEY_CURRENT_USER of a Wine prefix is its user.reg, a text file that can run to megabytes.
// We read it line by line as Wine loads it and answer as the Windows calls the program makes
// would answer, without building the registry in memory.

/// How a value look-up in user.reg contents ended.
enum class RegistryStatus { kKeyMissing, kValueMissing, kUndecodable, kFound };

/// A value as the ANSI registry query gives it.
struct RegistryQuery {
  RegistryStatus status = RegistryStatus::kKeyMissing;
  /// The registry type code, such as 1 for a string; set when found.
  uint32_t type = 0;
  /// The data bytes when found; strings in Windows-1252 with the zeros they were stored with.
  std::string data;
};

/// Looks value name of key (below HKEY_CURRENT_USER) up in user.reg contents as RegOpenKeyExA and
/// RegQueryValueExA do; names match ignoring case.
RegistryQuery QueryRegistryValueA(std::string_view userReg, const Text& key, const Text& name);

/// Reads value name of key as the program reads a string: nullopt when the key does not open, empty
/// when the value is missing or has no data; raises EPlatformError for a value of another type or
/// one that cannot be decoded.
std::optional<Text> ReadRegistryString(std::string_view userReg, const Text& key, const Text& name);
