#pragma once

#include <string>
#include <string_view>

/// A text: bytes in the ANSI code page (Windows-1252), with value semantics.
using Text = std::string;

/// 1-based position of the first occurrence of needle in haystack; 0 when absent or either is
/// empty.
int TextPos(std::string_view needle, std::string_view haystack);

/// At most count characters of text from the 1-based start; empty for a start before 1 or past
/// the end, or for a negative count.
Text TextCopy(std::string_view text, int start, int count);

/// Whether text ends with suffix, byte for byte.
bool EndsWith(std::string_view text, std::string_view suffix);
