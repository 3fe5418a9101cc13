/*
 * Writes the scan's entries as one self-contained HTML page. WriteHtmlReport first has FactsOf
 * gather what takes a look across entries or tiles, then writes the head, the summary, a table row
 * per entry, the JSON blocks of map data and, last, the script. An entry's index ties these
 * together: it picks the EntryFacts, fills the row's data-index and names the JSON block. File
 * names and paths go through HtmlEscaped in markup, and the file name through ScriptJsonString in
 * the JSON.
 */
#include "cli/report_html.h"

#include <algorithm>

#include "cli/report_json.h"
#include "cli/report_page.h"
#include "cli/same_content.h"
#include "core/utf8.h"
#include "core/windows_1252.h"

// One pass, so the ampersand of an entity written here is not escaped again. Both kinds of quote
// are replaced, which lets the result stand in element text and in quoted attribute values alike.
// Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
std::string HtmlEscaped(std::string_view utf8) {
  std::string escaped;
  escaped.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&#39;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Browsers decode no entities inside a script element, so HtmlEscaped would leave its entities in
// the data; the JSON writer does the escaping instead.
std::string ScriptJsonString(std::string_view utf8) {
  return JsonString(utf8, JsonPlace::kScriptElement);
}

namespace {

/// What the page tells of one savegame beside its report.
struct EntryFacts {
  /// The other entries with the same bytes, in listing order.
  std::vector<size_t> sameAs;
  /// Islands whose walk the file's end cuts short; the notes name them from the islands, which
  /// a crafted file may have by the hundred thousand.
  size_t cutIslands = 0;
  /// Listed mine tiles that lie outside their island's rectangle.
  int64_t minesOutside = 0;
};

std::string Html(const Text& ansi) { return HtmlEscaped(AnsiToUtf8(ansi)); }

// An island at x 10 with width 30 covers columns 10 to 39: a tile at x 40 gives 30 >= 30 and is
// outside. Where the island's place or size is missing nothing can be judged, and the tile is not
// counted.
bool Outside(const IslandReport& island, const MineTile& tile) {
  return island.x && island.y && island.width && island.height &&
         (tile.x - *island.x >= *island.width || tile.y - *island.y >= *island.height);
}

std::vector<EntryFacts> FactsOf(const std::vector<ScanEntry>& entries) {
  std::vector<EntryFacts> facts(entries.size());
  std::vector<std::vector<size_t>> sameContent = SameContent(entries);
  for (size_t i = 0; i < entries.size(); ++i) {
    const SavegameReport& r = entries[i].result;
    // Set before the islands are looked at, so an entry without islands still keeps its
    // duplicates. The list is moved, as sameContent is not used again.
    facts[i].sameAs = std::move(sameContent[i]);
    if (!r.islands) continue;
    for (const IslandReport& island : *r.islands) {
      facts[i].cutIslands += island.walkCut;
      for (const MineTile& tile : island.mineTiles) facts[i].minesOutside += Outside(island, tile);
    }
  }
  return facts;
}

std::string StructureText(const SavegameReport& r) {
  if (!r.structure) return "";
  switch (r.structure->kind) {
    case ChunkStructure::kWhole:
      return "whole";
    case ChunkStructure::kCut:
      return "cut at byte " + std::to_string(r.structure->cutAt);
    case ChunkStructure::kNone:
      break;
  }
  return "no savegame";
}

// A savegame without a known structure counts as whole, so it is not marked broken.
bool Whole(const SavegameReport& r) {
  return !r.structure || r.structure->kind == ChunkStructure::kWhole;
}

// The policy blocks everything but the inline style and script whose hashes it names. A browser
// hashes the exact text between the tags, so not even a line break may be added around
// kReportPageStyle here or kReportPageScript at the page's end.
void WriteHead(Output& out) {
  out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "script-src '"
      << kReportPageScriptHash << "'; style-src '" << kReportPageStyleHash
      << "'\">\n<title>Brannoc&#39;s Tarnoquell</title>\n<style>" << kReportPageStyle
      << "</style>\n</head>\n";
}

// value is written as markup, so callers pass digits or an entity. An empty state writes no class.
void WriteSummaryItem(Output& out, const char* state, const char* term, const std::string& value) {
  out << "<div" << (*state ? std::string(" class=\"") + state + "\"" : "") << "><dt>" << term
      << "</dt><dd>" << value << "</dd></div>\n";
}

void WriteSummary(Output& out, const std::vector<ScanEntry>& entries,
                  const std::vector<EntryFacts>& facts, const std::vector<std::string>& scanned) {
  out << "<header>\n<h1>Brannoc&#39;s Tarnoquell</h1>\n<p class=\"scanned\">Ore mines of the "
         "savegames in";
  for (size_t i = 0; i < scanned.size(); ++i)
    out << (i ? ", " : " ") << "<code>" << HtmlEscaped(ValidUtf8(scanned[i])) << "</code>";
  size_t read = 0, notWhole = 0, twice = 0;
  int64_t total = 0, highest = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const SavegameReport& r = entries[i].result;
    // Each copy counts: three equal files add 3. Entries without a mine count are skipped only
    // after this.
    twice += !facts[i].sameAs.empty();
    if (!r.oreMines) continue;
    ++read;
    notWhole += !Whole(r);
    total += *r.oreMines;
    highest = std::max(highest, *r.oreMines);
  }
  out << "</p>\n<dl class=\"summary\">\n";
  WriteSummaryItem(out, "", "Entries", std::to_string(entries.size()));
  WriteSummaryItem(out, "", "Read", std::to_string(read));
  WriteSummaryItem(out, entries.size() > read ? "unread" : "", "Not read",
                   std::to_string(entries.size() - read));
  WriteSummaryItem(out, notWhole ? "broken" : "", "Not whole", std::to_string(notWhole));
  WriteSummaryItem(out, twice ? "twice" : "", "Sent twice", std::to_string(twice));
  WriteSummaryItem(out, "", "Ore mines in all", std::to_string(total));
  // With nothing read a dash stands here, as 0 would look like a count.
  WriteSummaryItem(out, "", "Highest count", read ? std::to_string(highest) : "&#8211;");
  out << "</dl>\n</header>\n";
}

void WriteTableHead(Output& out) {
  // The titles must keep the order and number of the cells in WriteRow.
  struct Column {
    const char* title;
    bool number;
  } columns[] = {{"File", false},      {"Name", false},   {"Ore mines", true}, {"Islands", true},
                 {"Structure", false}, {"Report", false}, {"Notes", false}};
  out << "<table id=\"entries\">\n<thead><tr>";
  for (const Column& c : columns)
    out << "<th scope=\"col\"" << (c.number ? " class=\"num\" data-kind=\"number\"" : "")
        << "><button type=\"button\">" << c.title << "</button></th>";
  out << "</tr></thead>\n<tbody>\n";
}

std::string RowClass(const SavegameReport& r, const EntryFacts& facts) {
  // Unread and broken exclude each other, unread first; twice can join either, as in "broken
  // twice".
  std::string states = !r.oreMines ? "unread" : Whole(r) ? "" : "broken";
  if (!facts.sameAs.empty()) states += states.empty() ? "twice" : " twice";
  return states.empty() ? "" : " class=\"" + states + "\"";
}

void WriteNotes(Output& out, const std::vector<ScanEntry>& entries, const ScanEntry& e,
                const EntryFacts& f) {
  if (!f.sameAs.empty()) {
    out << "<span class=\"tag twice\">Same content as ";
    for (size_t i = 0; i < f.sameAs.size(); ++i)
      out << (i ? ", " : "") << Html(entries[f.sameAs[i]].file);
    out << "</span>";
  }
  // A count above zero means FactsOf saw islands, so e.result.islands is set when the loop reads
  // it. Island 3 and one without a number give "Walk of islands 3, ? cut off".
  if (f.cutIslands > 0) {
    out << "<span class=\"tag broken\">Walk of island";
    if (f.cutIslands > 1) out << 's';
    const char* separator = " ";
    for (const IslandReport& island : *e.result.islands) {
      if (!island.walkCut) continue;
      out << separator << FieldOr(island.number, "?");
      separator = ", ";
    }
    out << " cut off by the file&#39;s end</span>";
  }
  if (f.minesOutside)
    out << "<span class=\"tag broken\">" << f.minesOutside
        << (f.minesOutside > 1 ? " mines outside their island" : " mine outside its island")
        << "</span>";
}

void WriteRow(Output& out, const std::vector<ScanEntry>& entries, size_t index,
              const EntryFacts& facts) {
  const ScanEntry& e = entries[index];
  const SavegameReport& r = e.result;
  std::string mines = FieldOr(r.oreMines, "");
  std::string islands = r.islands ? std::to_string(r.islands->size()) : "";
  // index must be the entry's place in the whole list: WriteMapData gives its block the id d
  // followed by the same number.
  out << "<tr" << RowClass(r, facts) << " data-index=\"" << index << "\" data-file=\""
      << Html(e.file) << "\" data-ore-mines=\"" << mines << "\" tabindex=\"0\"><td title=\""
      << HtmlEscaped(ValidUtf8(e.path)) << "\">" << Html(e.file) << "</td><td>" << Html(e.name)
      << "</td><td class=\"num\" data-n=\"" << mines << "\">" << mines
      << "</td><td class=\"num\" data-n=\"" << islands << "\">" << islands << "</td><td>"
      << StructureText(r) << "</td><td>" << Html(r.line) << "</td><td>";
  WriteNotes(out, entries, e, facts);
  out << "</td></tr>\n";
}

// A field the file cuts off is null.
template <class Field>
std::string JsonField(const std::optional<Field>& field) {
  return FieldOr(field, "null");
}

// A tile is drawn relative to its island's place; an island without one has none.
const std::vector<MineTile>& TilesShown(const IslandReport& island) {
  // Static because the function returns a reference. The empty list also keeps TileBytes from
  // reading an x or y that is not there.
  static const std::vector<MineTile> none;
  return island.x && island.y ? island.mineTiles : none;
}

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // The casts keep a byte of 0x80 or more from spreading its sign over the other bits of the
    // group.
    uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
    if (i + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[i + 2]);
    // Two last bytes 0x01 0x02 make the group 0x010200 and the digits A, Q and I; digit 3 is past
    // the size of 2 and becomes "=", giving "AQI=".
    for (size_t digit = 0; digit < 4; ++digit)
      text += i + digit <= bytes.size() ? kDigits[(group >> (18 - 6 * digit)) & 63] : '=';
  }
  return text;
}

// Each tile as its place on the island, bytes 2 and 3 of its record, in base64: a page of
// hundreds of savegames with thousands of mines each stays a few megabytes.
std::string TileBytes(const IslandReport& island, uint16_t id) {
  std::string bytes;
  for (const MineTile& tile : TilesShown(island)) {
    if (tile.id != id) continue;
    // An island at x 100 and a tile at x 112 give the byte 12; each tile adds two bytes, x before
    // y.
    bytes += static_cast<char>(tile.x - *island.x);
    bytes += static_cast<char>(tile.y - *island.y);
  }
  return Base64(bytes);
}

// The data a map is drawn from: per island [number, width, height, x, y, mines2401,
// mines2403, walkCut, tiles2401, tiles2403], and how many counted mines no tile shows.
void WriteMapData(Output& out, const ScanEntry& e, size_t index) {
  const SavegameReport& r = e.result;
  // An entry without a count or islands gets no block, so a row's index need not have one.
  if (!r.oreMines || !r.islands) return;
  int64_t listed = 0;
  out << "<script type=\"application/json\" id=\"d" << index
      << "\">{\"file\":" << ScriptJsonString(AnsiToUtf8(e.file)) << ",\"islands\":[";
  for (size_t i = 0; i < r.islands->size(); ++i) {
    const IslandReport& island = (*r.islands)[i];
    listed += static_cast<int64_t>(TilesShown(island).size());
    out << (i ? ",[" : "[") << JsonField(island.number) << ',' << JsonField(island.width) << ','
        << JsonField(island.height) << ',' << JsonField(island.x) << ',' << JsonField(island.y)
        << ',' << island.mines2401 << ',' << island.mines2403 << ',' << (island.walkCut ? 1 : 0)
        << ",\"" << TileBytes(island, 2401) << "\",\"" << TileBytes(island, 2403) << "\"]";
  }
  // With 5 mines counted and 3 tiles shown, because an island without a place holds the other 2,
  // notDrawn is 2.
  out << "],\"notDrawn\":" << *r.oreMines - listed << "}</script>\n";
}

}  // namespace

void WriteHtmlReport(const std::vector<ScanEntry>& entries, const std::vector<std::string>& scanned,
                     Output& out) {
  std::vector<EntryFacts> facts = FactsOf(entries);
  WriteHead(out);
  out << "<body>\n";
  WriteSummary(out, entries, facts, scanned);
  out << "<main>\n<section class=\"entries\" aria-label=\"Savegames\">\n"
         "<p class=\"tools\"><label>Filter <input type=\"search\" id=\"filter\" "
         "autocomplete=\"off\" placeholder=\"File, name, report&#8230;\"></label> "
         "<span id=\"shown\" aria-live=\"polite\"></span></p>\n";
  WriteTableHead(out);
  for (size_t i = 0; i < entries.size(); ++i) WriteRow(out, entries, i, facts[i]);
  out << "</tbody>\n</table>\n</section>\n<section id=\"map-panel\" aria-live=\"polite\" "
         "aria-label=\"Map\"><p class=\"hint\">Open a row (click it, or Tab to it and press "
         "Enter) to see the savegame&#39;s world map with its ore mines.</p></section>\n"
         "</main>\n";
  // The data blocks come before the script, which runs as soon as the browser reaches it and then
  // finds only what stands above it.
  for (size_t i = 0; i < entries.size(); ++i) WriteMapData(out, entries[i], i);
  out << "<script>" << kReportPageScript << "</script>\n</body>\n</html>\n";
}
