#pragma once

#include <vector>

#include "cli/scan_entry.h"
#include "platform/platform.h"

/// Reads and analyses the savegame of each entry, on as many threads as threads, and fills its
/// result; with its islands when islands. Rethrows the first failure of any thread.
void AnalyseAll(std::vector<ScanEntry>& entries, Platform& platform, bool islands,
                unsigned threads);
