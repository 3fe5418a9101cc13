/*
 * Searches and copies bytes by positions counted from 1, which leaves 0 free to mean not found.
 */
#include "core/text.h"

#include <climits>

int TextPos(std::string_view needle, std::string_view haystack) {
  if (needle.empty() || haystack.empty()) return 0;
  size_t found = haystack.find(needle);
  // The bound keeps found + 1 within int.
  if (found == std::string_view::npos || found >= static_cast<size_t>(INT_MAX)) return 0;
  return static_cast<int>(found) + 1;
}

Text TextCopy(std::string_view text, int start, int count) {
  if (start < 1 || count < 0 || static_cast<size_t>(start) > text.size()) return Text();
  // substr shortens a count that runs past the end.
  return Text(text.substr(static_cast<size_t>(start) - 1, static_cast<size_t>(count)));
}

bool EndsWith(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
