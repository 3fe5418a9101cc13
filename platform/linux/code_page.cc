#include "platform/linux/code_page.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

struct CodePage {
  std::array<char16_t, 256> toUnicode;
  std::vector<unsigned char> fromUnicode = std::vector<unsigned char>(0x10000, '?');

  CodePage() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-1252", &status);
    for (int byte = 0; byte < 256; ++byte) toUnicode[byte] = Decode(converter, byte);
    if (converter) ucnv_close(converter);
    for (int byte = 255; byte >= 0; --byte)
      fromUnicode[toUnicode[byte]] = static_cast<unsigned char>(byte);
  }

  // ICU leaves the five holes of the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) unmapped, where
  // Windows maps them to the C1 controls of the same value.
  static char16_t Decode(UConverter* converter, int byte) {
    if (!converter) return static_cast<char16_t>(byte);
    char in = static_cast<char>(byte);
    UChar out[2];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_reset(converter);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    int32_t length = ucnv_toUChars(converter, out, 2, &in, 1, &status);
    if (U_FAILURE(status) || length != 1 || out[0] == 0xFFFD || out[0] == 0x1A)
      return static_cast<char16_t>(byte);
    return out[0];
  }
};

const CodePage& Windows1252() {
  static const CodePage codePage;
  return codePage;
}

}  // namespace

std::u16string AnsiToUtf16(std::string_view ansi) {
  const CodePage& page = Windows1252();
  std::u16string utf16(ansi.size(), u'\0');
  for (size_t i = 0; i < ansi.size(); ++i)
    utf16[i] = page.toUnicode[static_cast<unsigned char>(ansi[i])];
  return utf16;
}

Text Utf16ToAnsi(std::u16string_view utf16) {
  const CodePage& page = Windows1252();
  Text ansi(utf16.size(), '\0');
  for (size_t i = 0; i < utf16.size(); ++i) ansi[i] = static_cast<char>(page.fromUnicode[utf16[i]]);
  return ansi;
}

// Most names are plain ASCII, which reads the same in all three encodings.
static bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  std::u16string utf16 = AnsiToUtf16(ansi);
  std::string utf8(utf16.size() * 3, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
              reinterpret_cast<const UChar*>(utf16.data()), static_cast<int32_t>(utf16.size()),
              &status);
  utf8.resize(U_SUCCESS(status) ? static_cast<size_t>(length) : 0);
  return utf8;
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
