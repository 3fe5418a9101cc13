#pragma once

#include "core/text.h"

class Platform;

/// The display name that the name table "Game.dat" in folder gives the savegame fileName, or
/// fileName.
Text SavegameDisplayName(Platform& platform, const Text& folder, const Text& fileName);
/// The display name that the name table at tablePath gives the savegame fileName, or fileName.
Text SavegameDisplayNameFrom(Platform& platform, const Text& tablePath, const Text& fileName);
