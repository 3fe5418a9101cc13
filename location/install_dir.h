#pragma once

#include "core/text.h"

class Platform;

/// The game's installation folder from the registry, its fallback below, or the folder dialog;
/// empty when none is found, after telling the user. May raise EPlatformError.
Text FindInstallDir(Platform& platform);
/// The installation folder's savegame folder when it exists, or empty.
Text FindSavegameDir(Platform& platform);
