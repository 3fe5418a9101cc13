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
