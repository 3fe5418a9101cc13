#pragma once

#include "cli/output.h"
#include "platform/linux/wine_prefix.h"

struct ScanOptions;

/// The prefix a scan with options stands on: WINEPREFIX, else the one the search of the home
/// chooses; a scan that names only savegame files by host path stands on WINEPREFIX or on the
/// host's root alone, as nothing of a prefix reaches its report.
WinePrefix PrefixForScan(const ScanOptions& options);

/// Tells on err when a bound cut the search for prefix short, and when prefix names a folder
/// that does not exist.
void WarnAboutPrefix(const WinePrefix& prefix, Output& err);

/// Lists on out the Wine prefixes that could hold the game, as --prefixes asks, the one in use
/// marked; warnings go to err. Returns the exit status: 0, or 1 when out failed.
int ListPrefixes(Output& out, Output& err);
