#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/scan_entry.h"

/// utf8 as HTML text or an attribute's quoted value: & < > " ' written as references.
std::string HtmlEscaped(std::string_view utf8);

/// utf8 as a JSON string inside a <script> element: besides JSON's own escapes, < > & and the
/// line separators U+2028 and U+2029 as \u escapes, so that no text can end the element.
std::string ScriptJsonString(std::string_view utf8);

/// Writes entries on out as one self-contained HTML page: a summary, a table of the savegames,
/// and each read savegame's islands and mine tiles as data its map is drawn from when opened.
/// scanned names what was scanned, as the user gave it.
void WriteHtmlReport(const std::vector<ScanEntry>& entries, const std::vector<std::string>& scanned,
                     Output& out);
