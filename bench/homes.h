#pragma once

#include <filesystem>
#include <string>

/// A user.reg of some 33 KB, the size of the one a fresh Wine prefix writes, without the game.
std::string UserReg();

/// A Wine prefix at prefix: drives C: and Z:, and userReg as its registry.
void MakePrefix(const std::filesystem::path& prefix, const std::string& userReg);

/// A home holding ~/.wine and count Steam (Proton) prefixes, none of them with the game.
void MakeSteamHome(const std::filesystem::path& home, int count);
