#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.h"

// HKEY_CURRENT_USER of a Wine prefix is its user.reg, a text file that can run to megabytes.
// We read it line by line as Wine loads it and answer as the Windows calls the program makes
// would answer, without building the registry in memory.

/// The most of a user.reg that is read: Wine's own registry files stay far below this, and the
/// bound keeps a file that is not what it claims from taking the memory.
inline constexpr size_t kMaxRegistryFileBytes = size_t{256} << 20;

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

/// What RegOpenKeyExA and RegQueryValueExA give for value name of key; names ignore case. Only
/// the key's own sections are read line by line: a registry of hundreds of megabytes is answered
/// at about the speed of searching it for its section lines.
RegistryQuery QueryRegistryValueA(std::string_view userReg, const Text& key, const Text& name);

/// The same answer from reading every line as Wine loads the file: slower, and the reference
/// that QueryRegistryValueA is checked against.
RegistryQuery QueryRegistryValueAEveryLine(std::string_view userReg, const Text& key,
                                           const Text& name);

// The program reads its folder as a string: a missing value, or one without data, is an empty
// text whatever its type; data of a type other than the two string types, or a line that cannot
// be decoded, raises EPlatformError with the value's name as asked.

/// Value name of key as a string up to its first zero; nullopt when the key does not open.
std::optional<Text> ReadRegistryString(std::string_view userReg, const Text& key, const Text& name);

/// What ReadRegistryString gives for value name, from the query's answer for it.
std::optional<Text> RegistryString(RegistryQuery query, const Text& name);
