#pragma once

#include <string>
#include <string_view>

// What the user reads is UTF-8, and the names the host gives are any bytes: these helpers make
// text of both that every reader and terminal takes.

/// Appends the UTF-8 form of Unicode character code (up to U+10FFFF, no surrogate) to out.
inline void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

/// bytes as valid UTF-8: each maximal start of a sequence that fails becomes one U+FFFD.
std::string ValidUtf8(std::string_view bytes);

/// bytes as a one-line message shows them: valid UTF-8, with tab, line break and carriage
/// return written \t, \n and \r, and any other control character (C0, DEL, C1) \xNN.
std::string ShownOnOneLine(std::string_view bytes);

/// bytes as a tab-separated field shows them: as ShownOnOneLine, and a backslash written \\ so
/// that every escape reads back as what it stands for.
std::string ShownAsField(std::string_view bytes);
