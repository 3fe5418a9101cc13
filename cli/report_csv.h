#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/scan_entry.h"

/// utf8 as one field of a comma-separated sheet: quoted, its quotes doubled, where it holds a
/// comma, a quote or a line break; as it is otherwise.
std::string CsvField(std::string_view utf8);

/// Writes entries on out as a sheet (RFC 4180, UTF-8 with a byte order mark): a header row, then
/// a row per savegame, or with islands a row per island.
void WriteCsvReport(const std::vector<ScanEntry>& entries, bool islands, Output& out);
/// The header of WriteCsvReport: its byte order mark and its columns' names.
void WriteCsvHeader(bool islands, Output& out);
/// The rows of one entry of WriteCsvReport.
void WriteCsvEntry(const ScanEntry& entry, bool islands, Output& out);
