#include "core/utf8.h"

#include <cstdio>

// Unicode's recommended practice: each maximal start of a sequence that fails becomes one
// U+FFFD, so that no valid character next to a bad byte is lost.
std::string ValidUtf8(std::string_view bytes) {
  static const char kReplacement[] = "\xEF\xBF\xBD";
  std::string valid;
  valid.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    auto lead = static_cast<unsigned char>(bytes[i]);
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    size_t n = 1;
    for (; n < length && i + n < bytes.size(); ++n) {
      auto next = static_cast<unsigned char>(bytes[i + n]);
      unsigned char low = 0x80, high = 0xBF;
      if (n == 1 && lead == 0xE0) low = 0xA0;   // overlong
      if (n == 1 && lead == 0xED) high = 0x9F;  // surrogate
      if (n == 1 && lead == 0xF0) low = 0x90;   // overlong
      if (n == 1 && lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
      if (next < low || next > high) break;
    }
    if (n == length)
      valid.append(bytes.substr(i, n));
    else
      valid += kReplacement;
    i += n;
  }
  return valid;
}

namespace {

// Terminals act on C0 controls, DEL and, in UTF-8, on C1 controls too (U+009B starts a control
// sequence in some of them), so none of them is written as itself. A C1 control is written by
// its code point, which is also the Windows-1252 byte it came from in a savegame's name.
std::string Shown(std::string_view utf8, bool escapeBackslash) {
  std::string shown;
  shown.reserve(utf8.size());
  auto escapeCode = [&shown](unsigned code) {
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\x%02x", code);
    shown += escape;
  };
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte == '\n') {
      shown += "\\n";
    } else if (byte == '\r') {
      shown += "\\r";
    } else if (byte == '\t') {
      shown += "\\t";
    } else if (byte == '\\' && escapeBackslash) {
      shown += "\\\\";
    } else if (byte < 0x20 || byte == 0x7F) {
      escapeCode(byte);
    } else if (byte == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) < 0xA0) {
      escapeCode(static_cast<unsigned char>(utf8[++i]));
    } else {
      shown += utf8[i];
    }
  }
  return shown;
}

// Printable ASCII (a backslash too, unless it is escaped) comes out of Shown(ValidUtf8(...)) as it
// went in: it is valid UTF-8, and Shown escapes none of it. Most names and every report line are
// such; a long report spares two copies of each field.
bool ShownAsItStands(std::string_view bytes, bool escapeBackslash) {
  for (char c : bytes)
    if (c < 0x20 || c > 0x7E || (c == '\\' && escapeBackslash)) return false;
  return true;
}

}  // namespace

// A name in a message stays on its one line and readable, whatever bytes it holds.
std::string ShownOnOneLine(std::string_view bytes) {
  if (ShownAsItStands(bytes, false)) return std::string(bytes);
  return Shown(ValidUtf8(bytes), false);
}

std::string ShownAsField(std::string_view utf8) {
  if (ShownAsItStands(utf8, true)) return std::string(utf8);
  return Shown(ValidUtf8(utf8), true);
}
