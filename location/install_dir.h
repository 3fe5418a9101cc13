#pragma once

#include "core/text.h"

class Dialogs;
class Platform;

/// The game's registry key below HKEY_CURRENT_USER.
inline constexpr char kGameKey[] = "Software\\ANNO1602";
/// The value under the game's key that holds its installation folder.
inline constexpr char kInstallDirValue[] = "INSTALL_DIR";
/// What the user is told when the game's folder is found nowhere.
inline constexpr char kInstallDirNotFound[] = "Cannot find your 1602 installation directory";

/// The game's installation folder from the registry, its fallback below, or the folder dialog;
/// empty when none is found, after telling the user through dialogs. May raise EPlatformError.
Text FindInstallDir(Platform& platform, Dialogs& dialogs);
/// The installation folder's savegame folder when it exists, or empty.
Text FindSavegameDir(Platform& platform, Dialogs& dialogs);
