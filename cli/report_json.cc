/*
 * Writes the JSON report piece by piece straight to the output, without building a document first,
 * so commas and brackets are placed by hand. WriteJsonReport groups the entries by content once,
 * then writes each entry's own fields, its islands if asked for, and its facts. Text passes
 * through JsonString, which also serves strings that stand inside a script element.
 */
#include "cli/report_json.h"

#include <cstdio>
#include <string_view>

#include "cli/same_content.h"
#include "core/utf8.h"
#include "core/windows_1252.h"
#include "platform/sha256.h"

// The bytes are repaired before the loop, so it can copy every byte from 0x80 up unchanged and
// still give valid UTF-8. Going byte by byte is sound because no byte of a multi-byte character
// equals an ASCII one.
std::string JsonString(std::string_view bytes, JsonPlace place) {
  std::string valid = ValidUtf8(bytes);
  std::string quoted = "\"";
  bool inScript = place == JsonPlace::kScriptElement;
  for (size_t i = 0; i < valid.size(); ++i) {
    char c = valid[i];
    // Where char is signed, a byte such as C3 would be negative and pass the test for control
    // characters below 0x20.
    auto byte = static_cast<unsigned char>(c);
    // U+2028 and U+2029 are E2 80 A8 and E2 80 A9.
    bool separator = inScript && valid.compare(i, 2, "\xE2\x80") == 0 && i + 2 < valid.size() &&
                     (valid[i + 2] == '\xA8' || valid[i + 2] == '\xA9');
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte < 0x20 || separator || (inScript && (c == '<' || c == '>' || c == '&'))) {
      unsigned code = separator ? (valid[i + 2] == '\xA8' ? 0x2028 : 0x2029) : byte;
      // A backslash, u, four digits and the terminator take 7 bytes; no code here exceeds 0x2029,
      // so four digits are enough.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", code);
      quoted += escape;
      // The escape stands for three bytes; the loop's own step passes the third. Otherwise A8 or
      // A9 would be copied alone and break the UTF-8.
      if (separator) i += 2;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// One object per island on a line of its own; null for a file that was not read.
static void PrintIslandsJson(Output& out, const std::optional<std::vector<IslandReport>>& islands) {
  // A file that was read but has no islands goes on and gets [], which keeps it apart from null.
  if (!islands) {
    out << "null";
    return;
  }
  out << "[";
  for (size_t i = 0; i < islands->size(); ++i) {
    const IslandReport& island = (*islands)[i];
    out << (i ? ",\n  " : "\n  ") << "{\"offset\": " << island.offset
        << ", \"number\": " << FieldOr(island.number, "null")
        << ", \"width\": " << FieldOr(island.width, "null")
        << ", \"height\": " << FieldOr(island.height, "null")
        << ", \"x\": " << FieldOr(island.x, "null") << ", \"y\": " << FieldOr(island.y, "null")
        << ", \"mines2401\": " << island.mines2401 << ", \"mines2403\": " << island.mines2403
        << ", \"oreMines\": " << island.OreMines()
        << ", \"walkCut\": " << (island.walkCut ? "true" : "false") << ", \"mineTiles\": [";
    for (size_t t = 0; t < island.mineTiles.size(); ++t) {
      const MineTile& tile = island.mineTiles[t];
      out << (t ? ", " : "") << "{\"id\": " << tile.id << ", \"x\": " << tile.x
          << ", \"y\": " << tile.y << "}";
    }
    out << "]}";
  }
  out << (islands->empty() ? "]" : "\n ]");
}

// What the file is beside its count: null for a file that was not read; the others of the
// same content always as an array, empty when there are none, so that scripts need no test.
static void PrintFactsJson(Output& out, const std::vector<ScanEntry>& entries,
                           const ScanEntry& entry, const std::vector<size_t>& sameAs) {
  const std::optional<SavegameStructure>& structure = entry.result.structure;
  out << ", \"structure\": " << (structure ? JsonString(StructureName(structure->kind)) : "null");
  // The key cutAt is there only for a cut file, so a reader has to look at structure first.
  if (structure && structure->kind == ChunkStructure::kCut)
    out << ", \"cutAt\": " << structure->cutAt;
  out << ", \"sha256\": "
      << (entry.result.sha256 ? JsonString(HexDigits(*entry.result.sha256)) : "null")
      << ", \"sameAs\": [";
  // sameAs holds indices into entries, so it must come from SameContent called on this same
  // vector.
  for (size_t i = 0; i < sameAs.size(); ++i)
    out << (i ? ", " : "") << JsonString(AnsiToUtf8(entries[sameAs[i]].file));
  out << "]";
}

void WriteJsonReport(const std::vector<ScanEntry>& entries, bool islands, Output& out) {
  std::vector<std::vector<size_t>> sameContent = SameContent(entries);
  out << "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    const ScanEntry& e = entries[i];
    // The path is passed on as UTF-8, while file, name and report are Windows-1252 and are
    // converted first; converting the path too would garble its non-ASCII letters.
    out << (i ? ",\n " : "\n ") << "{\"path\": " << JsonString(e.path)
        << ", \"file\": " << JsonString(AnsiToUtf8(e.file))
        << ", \"name\": " << JsonString(AnsiToUtf8(e.name))
        << ", \"report\": " << JsonString(AnsiToUtf8(e.result.line))
        << ", \"oreMines\": " << (e.result.oreMines ? std::to_string(*e.result.oreMines) : "null");
    if (islands) {
      out << ", \"islands\": ";
      PrintIslandsJson(out, e.result.islands);
    }
    PrintFactsJson(out, entries, e, sameContent[i]);
    if (islands) {
      // 0 means that no tile was left out, null that there were no islands to take tiles from.
      out << ", \"mineTilesLeftOut\": "
          << (e.result.islands ? std::to_string(e.result.mineTilesLeftOut) : "null");
    }
    out << "}";
  }
  // With no entries the output is [] and a line break, still a complete document.
  out << (entries.empty() ? "]\n" : "\n]\n");
}
