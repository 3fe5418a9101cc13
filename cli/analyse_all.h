#pragma once

#include <vector>

#include "cli/options.h"
#include "cli/scan_entry.h"
#include "platform/platform.h"

/// What the analysis gives for the report options ask for: the facts for any report but the
/// lines, whose cost stays the count's; the islands' mine tiles where a map or script takes them.
AnalysisRequest RequestFor(const ScanOptions& options);

/// Reads and analyses the savegame of each entry, on as many threads as threads, and fills its
/// result with what request asks for. Rethrows the first failure of any thread.
void AnalyseAll(std::vector<ScanEntry>& entries, Platform& platform, AnalysisRequest request,
                unsigned threads);
