#pragma once

#include <string>
#include <string_view>

#include "core/text.h"
#include "core/windows_1252.h"

// Texts inside the program are Windows-1252 bytes; the host, the registry file and FLTK speak
// Unicode. Decoding is core's table; here is the way back, as Wine converts names and registry
// strings: a character that Windows-1252 lacks becomes its best-fit byte where Wine has one, else
// '?', one for each UTF-16 code unit.

/// The Windows-1252 form of UTF-16 code units.
Text Utf16ToAnsi(std::u16string_view utf16);
/// The Windows-1252 form of UTF-8 text; malformed bytes become '?'.
Text Utf8ToAnsi(std::string_view utf8);
