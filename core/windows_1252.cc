#include "core/windows_1252.h"

#include <algorithm>
#include <array>

#include "core/utf8.h"

namespace {

// 0x80 to 0x9F, where the code page differs from Latin-1. Its five holes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) are the C1 controls of the same value, as Windows decodes them.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// Most texts are plain ASCII, which reads the same in all three encodings.
bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

char16_t Windows1252ToUnicode(unsigned char byte) {
  return byte >= 0x80 && byte <= 0x9F ? kHighControls[byte - 0x80] : byte;
}

std::u16string AnsiToUtf16(std::string_view ansi) {
  std::u16string utf16(ansi.size(), u'\0');
  std::ranges::transform(ansi, utf16.begin(), [](char c) {
    return Windows1252ToUnicode(static_cast<unsigned char>(c));
  });
  return utf16;
}

// Every character of the code page lies in the Basic Multilingual Plane: one to three bytes.
std::string AnsiToUtf8(std::string_view ansi) {
  if (IsAscii(ansi)) return std::string(ansi);
  std::string utf8;
  utf8.reserve(ansi.size() * 3);
  for (char c : ansi) AppendUtf8(utf8, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return utf8;
}
