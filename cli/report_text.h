#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/scan_entry.h"
#include "core/text.h"

/// utf8 as a field of a tab-separated line: tab, line break, carriage return and backslash
/// written \t, \n, \r and \\, any other control character \xNN.
std::string EscapedField(std::string_view utf8);

/// The Windows-1252 text ansi as a field of a tab-separated line, in UTF-8.
std::string TabField(const Text& ansi);

/// Writes a line for each entry on out: file name, display name and report, separated by tabs;
/// with islands, each followed by its islands' lines.
void WriteTextReport(const std::vector<ScanEntry>& entries, bool islands, Output& out);
/// Writes the lines of one entry of WriteTextReport.
void WriteTextEntry(const ScanEntry& entry, bool islands, Output& out);
