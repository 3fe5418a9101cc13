#include "cli/usage.h"

// On Linux the game lives in a Wine prefix, which the user may need to see and choose.
const PlatformUsage kPlatformUsage = {
    .synopsis =
        "usage: tarnoquell-scan [--json | --csv | --html] [--islands] [--names FILE] [--jobs N]\n"
        "                       [--verbose] [PATH...]\n"
        "       tarnoquell-scan --prefixes | --help | --version\n",
    .paths =
        "Reports the ore mines of each savegame: a PATH that is a folder is listed as the window\n"
        "lists it, a file is analysed whatever its name, and no PATH means the game's savegame\n"
        "folder. A PATH that begins with a drive letter and a colon or with a backslash is a\n"
        "Windows path, found in the Wine prefix as the window finds it; any other PATH is a Linux\n"
        "path, and a file there is opened exactly as named (write ./C:x for a Linux file C:x).\n",
    .environment =
        "--verbose tells on standard error which Wine prefix gives the drives and the registry,\n"
        "and which savegame folder is read when no PATH is given.\n"
        "Without WINEPREFIX the game is looked for in the Wine prefixes of the home: ~/.wine,\n"
        "Steam's (Proton), Lutris', Bottles', Heroic's and PlayOnLinux's; of those whose\n"
        "registry holds the game's entry the one written last is used, else ~/.wine.\n"
        "--prefixes lists each prefix found, one per line: \"used\" or -, then game (its registry\n"
        "holds the game's folder), key (the game's key only), unreadable (its user.reg cannot be\n"
        "read), unread (the search's bound left it unread) or none, who keeps it, the folder, and\n"
        "the game's folder as the registry names it or -; separated and written as above.\n",
    .listsPrefixes = true,
};
