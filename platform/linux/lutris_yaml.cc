// Lutris' YAML: each game's configuration names its Wine prefix in its "game" section.
#include "platform/linux/launcher_files.h"

#include <algorithm>
#include <cstdint>

#include "core/utf8.h"
#include "platform/linux/hex_digit.h"

namespace {

struct YamlLine {
  size_t indent;
  std::string_view content;  // without the indent
};

std::vector<YamlLine> YamlLines(std::string_view text) {
  std::vector<YamlLine> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) indent = line.size();
    lines.push_back({indent, line.substr(indent)});
  }
  return lines;
}

// Blank lines and comments belong to no mapping.
bool IsBlankOrComment(const YamlLine& line) {
  size_t first = line.content.find_first_not_of(" \t");
  return first == std::string_view::npos || line.content[first] == '#';
}

// The value after "key:" when line is that key of a block mapping, else nullopt.
std::optional<std::string_view> ValueOfKey(std::string_view line, std::string_view key) {
  if (!line.starts_with(key) || line.substr(key.size(), 1) != ":") return std::nullopt;
  std::string_view rest = line.substr(key.size() + 1);
  if (!rest.empty() && rest[0] != ' ' && rest[0] != '\t') return std::nullopt;
  size_t first = rest.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : rest.substr(first);
}

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

size_t TrailingBackslashes(std::string_view text) {
  size_t last = text.find_last_not_of('\\');
  return last == std::string_view::npos ? text.size() : text.size() - last - 1;
}

// A scalar's lines joined as YAML folds them: one line break becomes a space, each further one
// in a row stays a line break; the spaces around a break go. In a double-quoted scalar a
// backslash that ends a line joins the next without anything between; whether the last
// backslash escapes the break depends on the whole run of them, which joined lines continue, so
// the run is counted as it grows rather than again for each line.
std::string Fold(const std::vector<std::string_view>& parts, bool doubleQuoted) {
  std::string folded(parts.empty() ? std::string_view() : parts[0]);
  size_t trailing = TrailingBackslashes(folded);
  size_t breaks = 0;
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string_view part = TrimSpaces(parts[i]);
    if (part.empty()) {
      ++breaks;
      continue;
    }
    size_t run = TrailingBackslashes(part);
    if (doubleQuoted && breaks == 0 && trailing % 2 == 1) {
      folded.pop_back();
      trailing = run == part.size() ? trailing - 1 + run : run;
    } else {
      while (!folded.empty() && (folded.back() == ' ' || folded.back() == '\t')) folded.pop_back();
      folded += breaks == 0 ? std::string(" ") : std::string(breaks, '\n');
      trailing = run;
    }
    folded += part;
    breaks = 0;
  }
  return folded;
}

std::optional<std::string> SingleQuoted(std::string_view text) {
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    if (text[i] != '\'') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '\'') {
      value += '\'';
      ++i;
    } else {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<std::string> DoubleQuoted(std::string_view text) {
  std::string value;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return value;
    if (c != '\\') {
      value += c;
      continue;
    }
    if (++i >= text.size()) return std::nullopt;
    static constexpr std::string_view kFrom = "0abtnvfre \"/\\";
    static constexpr std::string_view kTo = std::string_view("\0\a\b\t\n\v\f\r\x1B \"/\\", 13);
    char e = text[i];
    if (size_t k = kFrom.find(e); k != std::string_view::npos) {
      value += kTo[k];
      continue;
    }
    size_t digits = e == 'x' ? 2 : e == 'u' ? 4 : e == 'U' ? 8 : 0;
    if (digits == 0) {
      if (e == 'N')
        AppendUtf8(value, 0x85);
      else if (e == '_')
        AppendUtf8(value, 0xA0);
      else if (e == 'L')
        AppendUtf8(value, 0x2028);
      else if (e == 'P')
        AppendUtf8(value, 0x2029);
      else
        return std::nullopt;
      continue;
    }
    std::optional<uint32_t> code = HexValue(text, i + 1, digits);
    if (!code || *code > 0x10FFFF || (*code >= 0xD800 && *code < 0xE000)) return std::nullopt;
    AppendUtf8(value, *code);
    i += digits;
  }
  return std::nullopt;
}

// A plain scalar ends before a comment.
std::string_view WithoutComment(std::string_view text) {
  for (size_t i = 1; i < text.size(); ++i)
    if (text[i] == '#' && (text[i - 1] == ' ' || text[i - 1] == '\t')) return text.substr(0, i);
  return text;
}

}  // namespace

std::optional<std::string> LutrisGamePrefix(std::string_view yaml) {
  std::vector<YamlLine> lines = YamlLines(yaml);
  auto game = std::ranges::find_if(lines, [](const YamlLine& line) {
    std::optional<std::string_view> value = ValueOfKey(line.content, "game");
    return line.indent == 0 && value && (value->empty() || value->starts_with('#'));
  });
  if (game == lines.end()) return std::nullopt;
  std::optional<size_t> blockIndent;
  for (auto line = game + 1; line != lines.end(); ++line) {
    if (IsBlankOrComment(*line)) continue;
    if (line->indent == 0 || (blockIndent && line->indent < *blockIndent)) return std::nullopt;
    if (!blockIndent) blockIndent = line->indent;
    std::optional<std::string_view> value;
    if (line->indent != *blockIndent || !(value = ValueOfKey(line->content, "prefix"))) continue;
    // The value may go on over the lines indented deeper than its key.
    std::vector<std::string_view> parts{*value};
    for (auto next = line + 1; next != lines.end(); ++next) {
      bool blank = TrimSpaces(next->content).empty();
      if (!blank && next->indent <= *blockIndent) break;
      parts.push_back(next->content);
    }
    while (parts.size() > 1 && TrimSpaces(parts.back()).empty()) parts.pop_back();
    char first = value->empty() ? '\0' : value->front();
    if (first == '\'') return SingleQuoted(Fold(parts, false));
    if (first == '"') return DoubleQuoted(Fold(parts, true));
    if (std::string_view("|>&*!%@`[{").find(first) != std::string_view::npos && first != '\0')
      return std::nullopt;
    for (std::string_view& part : parts) part = WithoutComment(part);
    std::string plain(TrimSpaces(Fold(parts, false)));
    if (plain.empty() || plain == "~" || plain == "null" || plain == "Null" || plain == "NULL")
      return std::nullopt;
    return plain;
  }
  return std::nullopt;
}
