#include "cli/report_text.h"

#include <ostream>

#include "core/utf8.h"
#include "core/windows_1252.h"

// A field holds no tab or line break that would split the line and no control a terminal would
// act on, and a backslash stays readable as itself.
std::string EscapedField(std::string_view utf8) { return ShownAsField(utf8); }

std::string TabField(const Text& ansi) { return EscapedField(AnsiToUtf8(ansi)); }

// One indented line per island, its fields in the order the usage gives.
static void PrintIslandLines(std::ostream& out, const std::vector<IslandReport>& islands) {
  for (const IslandReport& island : islands)
    out << '\t' << island.offset << '\t' << FieldOr(island.number, "-") << '\t'
        << FieldOr(island.width, "-") << '\t' << FieldOr(island.height, "-") << '\t'
        << FieldOr(island.x, "-") << '\t' << FieldOr(island.y, "-") << '\t' << island.mines2401
        << '\t' << island.mines2403 << '\t' << island.OreMines() << '\n';
}

void WriteTextReport(const std::vector<ScanEntry>& entries, bool islands, std::ostream& out) {
  for (const ScanEntry& e : entries) {
    out << TabField(e.file) << '\t' << TabField(e.name) << '\t' << TabField(e.result.line) << '\n';
    if (islands && e.result.islands) PrintIslandLines(out, *e.result.islands);
  }
}
