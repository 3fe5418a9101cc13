// The rules of the Windows name order, shared by the collator and the build step that
// serialises it.
#include "platform/linux/windows_rules.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

namespace {

// Every Windows-1252 character that root ICU orders otherwise, in the Windows order. Each
// accented letter is a single weight, as in Windows, so that an accent weighs the same wherever
// it stands; ICU's own letter-plus-accent pairs would put "aª" and "áa" the other way round.
constexpr char kWindowsRules[] = R"(
# Spaces, punctuation and symbols, all before the digits
&[before 1]0
< '\u0020' < '\u00A0' < '\u0009' < '\u000A' < '\u000B' < '\u000C' < '\u000D'
< '\u0021' < '\u0022' < '\u0023' < '\u0024' < '\u0025' < '\u0026' < '\u0028' < '\u0029'
< '\u002A' < '\u002C' < '\u002E' < '\u002F' < '\u003A' < '\u003B' < '\u003F' < '\u0040'
< '\u005B' < '\u005C' < '\u005D'
< '\u005E' = '\u02C6'
< '\u005F' < '\u0060' < '\u007B' < '\u007C' < '\u007D' < '\u007E'
< '\u00A1' < '\u00A6' < '\u00A8' < '\u00AF' < '\u00B4' < '\u00B8' < '\u00BF' < '\u02DC'
< '\u2018' < '\u2019' < '\u201A' < '\u201C' < '\u201D' < '\u201E' < '\u2039' < '\u203A'
< '\u00A2' < '\u00A3' < '\u00A4' < '\u00A5' < '\u20AC'
< '\u002B' < '\u003C' < '\u003D' < '\u003E' < '\u00B1' < '\u00AB' < '\u00BB' < '\u00D7' < '\u00F7'
< '\u00A7' < '\u00A9' < '\u00AC' < '\u00AE' < '\u00B0' < '\u00B5' < '\u00B6' < '\u00B7' < '\u2026'
< '\u2020' < '\u2021' < '\u2022' < '\u2030'
# The code page's five unassigned bytes share one base weight
< '\u0081' << '\u008D' << '\u008F' << '\u0090' << '\u009D'
# Fractions between 0 and 1; superscript digits stay root's tertiary variants
&0 < '\u00BC' < '\u00BD' < '\u00BE'
# Accents in the Windows order
&a << '\u00AA' << '\u00E1' << '\u00E0' << '\u00E2' << '\u00E4' << '\u00E3' << '\u00E5'
&c << '\u00E7'
&d << '\u00F0'
&e << '\u00E9' << '\u00E8' << '\u00EA' << '\u00EB'
&f << '\u0192'
&i << '\u00ED' << '\u00EC' << '\u00EE' << '\u00EF'
&n << '\u00F1'
&o << '\u00BA' << '\u00F3' << '\u00F2' << '\u00F4' << '\u00F6' << '\u00F5' << '\u00F8'
&s << '\u0161'
&u << '\u00FA' << '\u00F9' << '\u00FB' << '\u00FC'
&y << '\u00FD' << '\u00FF'
&z << '\u017E'
# Ligatures are their two letters
&ae = '\u00E6'
&oe = '\u0153'
&ss = '\u00DF'
&th = '\u00FE'
&t < '\u2122'
)";

}  // namespace

// ICU's rule parser takes no escapes; each character stands quoted in the rules.
std::u16string WindowsRules() {
  std::u16string rules(sizeof kWindowsRules, u'\0');
  int32_t length = u_unescape(kWindowsRules, reinterpret_cast<UChar*>(rules.data()),
                              static_cast<int32_t>(rules.size()));
  rules.resize(length);
  return rules;
}

UCollator* OpenRulesCollator(const std::u16string& rules) {
  UErrorCode status = U_ZERO_ERROR;
  UParseError parseError;
  UCollator* collator = ucol_openRules(reinterpret_cast<const UChar*>(rules.data()),
                                       static_cast<int32_t>(rules.size()), UCOL_OFF, UCOL_TERTIARY,
                                       &parseError, &status);
  return U_SUCCESS(status) ? collator : nullptr;
}

std::vector<uint8_t> SerialiseCollator(const UCollator* collator, UErrorCode& status) {
  // The first call only measures; ICU reports the missing room as an overflow.
  int32_t size = ucol_cloneBinary(collator, nullptr, 0, &status);
  if (status == U_BUFFER_OVERFLOW_ERROR) status = U_ZERO_ERROR;
  if (U_FAILURE(status)) return {};
  std::vector<uint8_t> binary(static_cast<size_t>(size));
  ucol_cloneBinary(collator, binary.data(), size, &status);
  if (U_FAILURE(status)) return {};
  return binary;
}
