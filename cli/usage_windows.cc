#include "cli/usage.h"

// On Windows the registry and the drives are the system's own: no prefix, no host paths.
const PlatformUsage kPlatformUsage = {
    .synopsis =
        "usage: tarnoquell-scan [--json | --csv | --html] [--islands] [--names FILE] [--jobs N]\n"
        "                       [--verbose] [PATH...]\n"
        "       tarnoquell-scan --help | --version\n",
    .paths =
        "Reports the ore mines of each savegame: a PATH that is a folder is listed as the window\n"
        "lists it, a file is analysed whatever its name, and no PATH means the game's savegame\n"
        "folder, found through the game's registry entry (HKEY_CURRENT_USER\\Software\\ANNO1602,\n"
        "value INSTALL_DIR) as the window finds it. A PATH is a Windows path, such as\n"
        "C:\\Spiele\\SAVEGAME or ..\\Runde1\\game01.gam.\n",
    .environment =
        "--verbose tells on standard error which savegame folder is read when no PATH is given.\n",
    .listsPrefixes = false,
};
