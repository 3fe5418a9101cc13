#pragma once

#include <iosfwd>
#include <vector>

#include "cli/scan_entry.h"

/// Writes entries on out as a JSON array of one object per savegame, each on a line of its own:
/// path, file, name, report and oreMines, with islands its islands and their mines' tiles, then
/// its structure, digest and the files of the same content.
void WriteJsonReport(const std::vector<ScanEntry>& entries, bool islands, std::ostream& out);
