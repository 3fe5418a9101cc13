#pragma once

#include <cstddef>
#include <vector>

#include "cli/scan_entry.h"

/// For each entry, the indices of the other entries whose bytes have the same SHA-256 digest,
/// in listing order; none for an entry without a digest (not read, or facts not asked for).
std::vector<std::vector<size_t>> SameContent(const std::vector<ScanEntry>& entries);
