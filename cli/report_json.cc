#include "cli/report_json.h"

#include <cstdio>
#include <ostream>
#include <string_view>

#include "core/utf8.h"
#include "core/windows_1252.h"

static std::string JsonString(std::string_view bytes) {
  std::string quoted = "\"";
  for (char c : ValidUtf8(bytes)) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      quoted += escape;
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

// One object per island on a line of its own; null for a file that was not read.
static void PrintIslandsJson(std::ostream& out,
                             const std::optional<std::vector<IslandReport>>& islands) {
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
        << ", \"oreMines\": " << island.OreMines() << "}";
  }
  out << (islands->empty() ? "]" : "\n ]");
}

void WriteJsonReport(const std::vector<ScanEntry>& entries, bool islands, std::ostream& out) {
  out << "[";
  for (size_t i = 0; i < entries.size(); ++i) {
    const ScanEntry& e = entries[i];
    out << (i ? ",\n " : "\n ") << "{\"path\": " << JsonString(e.path)
        << ", \"file\": " << JsonString(AnsiToUtf8(e.file))
        << ", \"name\": " << JsonString(AnsiToUtf8(e.name))
        << ", \"report\": " << JsonString(AnsiToUtf8(e.result.line))
        << ", \"oreMines\": " << (e.result.oreMines ? std::to_string(*e.result.oreMines) : "null");
    if (islands) {
      out << ", \"islands\": ";
      PrintIslandsJson(out, e.result.islands);
    }
    out << "}";
  }
  out << (entries.empty() ? "]\n" : "\n]\n");
}
