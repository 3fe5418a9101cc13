// Arbitrary bytes as a prefix's user.reg, asked for the program's own value and for a key and a
// value named in the input, so that the fuzzer reaches the lines of a key that exists, and the
// quick query held to the reading of every line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/linux/registry_file.h"
#include "platform/platform.h"

namespace {

// The raw bytes between the first open and the following close, backslashes halved roughly.
Text Between(std::string_view input, char open, char close) {
  size_t start = input.find(open);
  if (start == std::string_view::npos) return Text();
  size_t end = input.find(close, start + 1);
  Text inside(input.substr(start + 1, end == std::string_view::npos ? 0 : end - start - 1));
  for (size_t pos = 0; (pos = inside.find("\\\\", pos)) != Text::npos; ++pos) inside.erase(pos, 1);
  return inside;
}

// The quick query must answer as reading every line does; the string read must be the ANSI
// query's data cut at its first zero, or the query's failure.
void CheckConsistent(std::string_view userReg, const Text& key, const Text& name) {
  RegistryQuery query = QueryRegistryValueA(userReg, key, name);
  RegistryQuery everyLine = QueryRegistryValueAEveryLine(userReg, key, name);
  if (query.status != everyLine.status || query.type != everyLine.type ||
      query.data != everyLine.data)
    std::abort();
  std::optional<Text> text;
  bool raised = false;
  try {
    text = ReadRegistryString(userReg, key, name);
  } catch (const EPlatformError&) {
    raised = true;
  }
  bool found = query.status == RegistryStatus::kFound;
  bool stringType = found && (query.type == 1 || query.type == 2);
  bool shouldRaise =
      query.status == RegistryStatus::kUndecodable || (found && !query.data.empty() && !stringType);
  if (raised != shouldRaise) std::abort();
  if (raised) return;
  if (text.has_value() != (query.status != RegistryStatus::kKeyMissing)) std::abort();
  if (stringType && *text != query.data.substr(0, query.data.find('\0'))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view userReg(reinterpret_cast<const char*>(data), size);
  CheckConsistent(userReg, "Software\\ANNO1602", "INSTALL_DIR");
  CheckConsistent(userReg, Between(userReg, '[', ']'), Between(userReg, '"', '"'));
  return 0;
}
