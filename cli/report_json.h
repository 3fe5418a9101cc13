#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/output.h"
#include "cli/scan_entry.h"

/// Where a JSON text stands: a document of its own, or inside an HTML <script> element.
enum class JsonPlace { kDocument, kScriptElement };

/// bytes as a JSON string, invalid UTF-8 repaired; inside a script element < > & and the line
/// separators U+2028 and U+2029 are \u escapes too, so that no text can end the element.
std::string JsonString(std::string_view bytes, JsonPlace place = JsonPlace::kDocument);

/// Writes entries on out as a JSON array of one object per savegame, each on a line of its own:
/// path, file, name, report and oreMines, with islands its islands and their mines' tiles, then
/// its structure, digest and the files of the same content.
void WriteJsonReport(const std::vector<ScanEntry>& entries, bool islands, Output& out);
