#include "platform/linux/code_page.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <vector>

#include "platform/linux/best_fit_1252.h"

namespace {

// The code page's table read backwards, with Wine's look-alikes for the characters it lacks: one
// byte for each UTF-16 code unit. A surrogate stays '?', so a character outside the Basic
// Multilingual Plane gives two.
const std::vector<unsigned char>& FromUnicode() {
  static const std::vector<unsigned char> table = [] {
    std::vector<unsigned char> bytes(0x10000, '?');
    for (const BestFit& fit : kBestFit1252) bytes[fit.unit] = fit.byte;
    for (int byte = 255; byte >= 0; --byte)
      bytes[Windows1252ToUnicode(static_cast<unsigned char>(byte))] =
          static_cast<unsigned char>(byte);
    return bytes;
  }();
  return table;
}

// Most names are plain ASCII, which reads the same in all three encodings.
bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

Text Utf16ToAnsi(std::u16string_view utf16) {
  const std::vector<unsigned char>& fromUnicode = FromUnicode();
  Text ansi(utf16.size(), '\0');
  for (size_t i = 0; i < utf16.size(); ++i) ansi[i] = static_cast<char>(fromUnicode[utf16[i]]);
  return ansi;
}

Text Utf8ToAnsi(std::string_view utf8) {
  if (IsAscii(utf8)) return Text(utf8);
  std::u16string utf16(utf8.size(), u'\0');
  int32_t length = 0;
  int32_t substitutions = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(reinterpret_cast<UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
                       &length, utf8.data(), static_cast<int32_t>(utf8.size()), u'?',
                       &substitutions, &status);
  utf16.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return Utf16ToAnsi(utf16);
}
