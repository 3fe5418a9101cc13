#pragma once

#include <string>
#include <string_view>

// Texts inside the program are Windows-1252 bytes; what the user reads is Unicode. Decoding needs
// no more than a table, so that every part of the program can print its texts.

/// The Unicode character of a Windows-1252 byte.
char16_t Windows1252ToUnicode(unsigned char byte);
/// The UTF-16 form of a Windows-1252 text.
std::u16string AnsiToUtf16(std::string_view ansi);
/// The UTF-8 form of a Windows-1252 text.
std::string AnsiToUtf8(std::string_view ansi);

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
