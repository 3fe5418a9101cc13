#include "cli/report_text.h"

#include <charconv>
#include <cstring>

#include "core/utf8.h"
#include "core/windows_1252.h"

// A field holds no tab or line break that would split the line and no control a terminal would
// act on, and a backslash stays readable as itself.
std::string EscapedField(std::string_view utf8) { return ShownAsField(utf8); }

std::string TabField(const Text& ansi) { return EscapedField(AnsiToUtf8(ansi)); }

// One indented line per island, its fields in the order the usage gives. The lines are put
// together in a buffer and written a buffer at a time: a savegame has thousands of islands, and
// a write of each field, a call into the C library's stream each, cost the report several times
// what the walk that found them costs.
static void PrintIslandLines(Output& out, const std::vector<IslandReport>& islands) {
  // Room for a line: nine fields, each a tab and at most 20 digits or a sign and 19, and the
  // line break.
  constexpr size_t kLongestLine = 9 * 21 + 1;
  char buffer[4096];
  size_t size = 0;
  auto field = [&](auto value) {
    char digits[20];
    size_t length = static_cast<size_t>(std::to_chars(digits, digits + 20, value).ptr - digits);
    buffer[size++] = '\t';
    std::memcpy(buffer + size, digits, length);
    size += length;
  };
  auto fieldOr = [&](const auto& value) {
    if (value) return field(unsigned{*value});
    buffer[size++] = '\t';
    buffer[size++] = '-';
  };
  for (const IslandReport& island : islands) {
    if (sizeof buffer - size < kLongestLine) {
      out.write(buffer, size);
      size = 0;
    }
    field(island.offset);
    fieldOr(island.number);
    fieldOr(island.width);
    fieldOr(island.height);
    fieldOr(island.x);
    fieldOr(island.y);
    field(island.mines2401);
    field(island.mines2403);
    field(island.OreMines());
    buffer[size++] = '\n';
  }
  out.write(buffer, size);
}

void WriteTextEntry(const ScanEntry& e, bool islands, Output& out) {
  out << TabField(e.file) << '\t' << TabField(e.name) << '\t' << TabField(e.result.line) << '\n';
  if (islands && e.result.islands) PrintIslandLines(out, *e.result.islands);
}

void WriteTextReport(const std::vector<ScanEntry>& entries, bool islands, Output& out) {
  for (const ScanEntry& e : entries) WriteTextEntry(e, islands, out);
}
