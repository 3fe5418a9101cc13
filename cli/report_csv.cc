/*
 * Writes scan entries as a comma-separated sheet, one row per savegame or one per island.
 * WriteCsvReport writes the header and then the entries; a caller doing so itself must write the
 * header first and pass the same islands flag throughout, or the columns will not match. Text
 * passes through CsvField as UTF-8, while numbers, structure words and digests hold nothing to
 * quote and are written as they are.
 */
#include "cli/report_csv.h"

#include "core/utf8.h"
#include "core/windows_1252.h"
#include "platform/sha256.h"

// A spreadsheet on Windows reads a sheet without one as the ANSI code page.
static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
static constexpr std::string_view kRowEnd = "\r\n";

std::string CsvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  for (char c : utf8) {
    // A quote inside becomes two: a"b is written "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

static std::string TextField(const Text& ansi) { return CsvField(AnsiToUtf8(ansi)); }

static void WriteSavegameRow(Output& out, const ScanEntry& e) {
  const SavegameReport& r = e.result;
  // Facts that were not read stay empty fields, so the row keeps its seven columns.
  out << CsvField(ValidUtf8(e.path)) << ',' << TextField(e.file) << ',' << TextField(e.name) << ','
      << FieldOr(r.oreMines, "") << ',' << (r.structure ? StructureName(r.structure->kind) : "")
      << ',' << (r.sha256 ? HexDigits(*r.sha256) : "") << ',' << TextField(r.line) << kRowEnd;
}

static void WriteIslandRows(Output& out, const ScanEntry& e) {
  // An entry whose islands were not read adds no row at all.
  if (!e.result.islands) return;
  std::string file = TextField(e.file);
  for (const IslandReport& island : *e.result.islands)
    out << file << ',' << island.offset << ',' << FieldOr(island.number, "") << ','
        << FieldOr(island.width, "") << ',' << FieldOr(island.height, "") << ','
        << FieldOr(island.x, "") << ',' << FieldOr(island.y, "") << ',' << island.mines2401 << ','
        << island.mines2403 << ',' << island.OreMines() << kRowEnd;
}

void WriteCsvHeader(bool islands, Output& out) {
  out << kByteOrderMark
      << (islands ? "file,offset,number,width,height,x,y,mines2401,mines2403,oreMines"
                  : "path,file,name,oreMines,structure,sha256,report")
      << kRowEnd;
}

void WriteCsvEntry(const ScanEntry& e, bool islands, Output& out) {
  if (islands)
    WriteIslandRows(out, e);
  else
    WriteSavegameRow(out, e);
}

void WriteCsvReport(const std::vector<ScanEntry>& entries, bool islands, Output& out) {
  WriteCsvHeader(islands, out);
  for (const ScanEntry& e : entries) WriteCsvEntry(e, islands, out);
}
