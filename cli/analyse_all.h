#pragma once

#include <functional>
#include <vector>

#include "cli/options.h"
#include "cli/scan_entry.h"
#include "platform/platform.h"

/// What the analysis gives for the report options ask for: the facts for any report but the
/// lines, whose cost stays the count's; the islands' mine tiles where a map or script takes them.
AnalysisRequest RequestFor(const ScanOptions& options);

/// Called with each entry in the entries' order, as soon as it and all before it are analysed:
/// from any of the threads, one call at a time.
using EntryReady = std::function<void(ScanEntry& entry)>;

/// Reads and analyses the savegame of each entry, on as many threads as threads, and fills its
/// result with what request asks for, handing each to ready when given. Rethrows the first
/// failure of any thread or of ready, and then calls ready no more.
void AnalyseAll(std::vector<ScanEntry>& entries, Platform& platform, AnalysisRequest request,
                unsigned threads, const EntryReady& ready = {});
