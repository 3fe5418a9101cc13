#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/output.h"
#include "core/text.h"
#include "platform/platform.h"

/// A Wine prefix as --prefixes lists it.
struct PrefixLine {
  /// Whether it is the prefix in use.
  bool used = false;
  /// What its registry holds of the entry; nullopt when the search's bound left it unread.
  std::optional<EntryPresence> presence = EntryPresence::kNoKey;
  /// Who keeps it, such as "Steam"; "WINEPREFIX" when the environment names it; "-" for none.
  std::string keeper;
  /// The folder as the host names it; "-" when no prefix is used.
  std::string folder;
  /// The game's folder as its registry value reads, when it reads as text.
  std::optional<Text> gameFolder;
};

/// Lists prefixes, one line each, on out. Returns the exit status: 0, or 1 when out failed.
int PrintPrefixes(const std::vector<PrefixLine>& prefixes, Output& out, Output& err);
