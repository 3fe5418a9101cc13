#include <optional>

#include "core/text.h"
#include "naming/display_name.h"
#include "naming/text_file_stream.h"
#include "platform/platform.h"

/// The name table's text, or nothing when the table cannot be opened; the file is closed on return.
static std::optional<Text> ReadNameTable(Platform& platform, const Text& path) {
  std::unique_ptr<InputFile> file = platform.OpenFile(path);
  if (!file) return std::nullopt;
  return ReadNameTableText(std::move(file));
}

Text ReadNameTableText(std::unique_ptr<InputFile> file) {
  TextFileStream stream(std::move(file));
  Text table;
  ReadTextLine(stream, table);
  return table;
}

/// Everything of text from the 1-based start on; empty when start lies past the end.
static Text TextFrom(const Text& text, int start) {
  return TextCopy(text, start, static_cast<int>(text.size()));
}

/// The savegame's number: the two characters after "game", a leading "0" removed.
static Text SavegameNumber(const Text& fileName) {
  Text number = TextCopy(fileName, 5, 2);
  return TextCopy(number, 1, 1) == "0" ? TextFrom(number, 2) : number;
}

Text SavegameDisplayName(Platform& platform, const Text& folder, const Text& fileName) {
  // The table is read before the file name is looked at, so every call reads it.
  std::optional<Text> table = ReadNameTable(platform, folder + "\\Game.dat");
  return table ? DisplayNameInTable(*table, fileName) : fileName;
}

Text DisplayNameInTable(const Text& table, const Text& fileName) {
  int keyword = TextPos("SPIELNAME", table);
  if (keyword == 0 || TextCopy(fileName, 1, 4) != "game") return fileName;
  Text entries = TextFrom(table, keyword);
  Text pattern = " " + SavegameNumber(fileName) + ",";
  int entry = TextPos(pattern, entries);
  if (entry == 0) return fileName;
  // The two characters after the pattern (normally a space and the opening quote) are skipped
  // unseen.
  Text rest = TextFrom(entries, entry + static_cast<int>(pattern.size()) + 2);
  int quote = TextPos("\"", rest);
  if (quote <= 1) return fileName;
  return TextCopy(rest, 1, quote - 1);
}
