#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The files in which game launchers say where they keep their Wine prefixes. Each comes from the
// user's home and may be anything: a file that is not what its launcher writes gives nothing.

/// The library folders of Steam's libraryfolders.vdf, in the file's order; nullopt when it is no
/// KeyValues text with a "libraryfolders" block.
std::optional<std::vector<std::string>> SteamLibraryFolders(std::string_view vdf);

/// The value of "prefix" in the "game" section of a Lutris game's YAML configuration; nullopt
/// when it has none.
std::optional<std::string> LutrisGamePrefix(std::string_view yaml);

/// Every "winePrefix" text of the games in a Heroic game configuration, a JSON object of game
/// objects, in the file's order; nullopt when it is no such JSON.
std::optional<std::vector<std::string>> HeroicWinePrefixes(std::string_view json);
