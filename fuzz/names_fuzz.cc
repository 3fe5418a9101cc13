// Feeds arbitrary bytes as the name table, and a file name taken from the input, through the
// display-name lookup. Checks that a name found is a plain piece of the table text, and that the
// table text does not depend on how the file's reads are cut.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "naming/display_name.h"
#include "naming/text_file_stream.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/memory_file.h"

namespace {

/// The table text by the plain rule: CRs dropped, ended by character 26, the first zero byte
/// or the 4096th character.
std::string ExpectedTableText(const std::string& file) {
  std::string text;
  for (char c : file) {
    if (c == '\x1A' || c == '\0' || text.size() == kTextLineLimit) break;
    if (c != '\r') text += c;
  }
  return text;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

struct Input {
  Text fileName;
  std::string table;
  size_t chunk;
};

// Byte 0 steers: bit 7 takes the file name raw (length in bits 0-3) instead of "game" followed by
// two input bytes and ".gam"; bit 6 repeats the table past 8192 bytes, so that the limit and the
// stream's refills are reached. Byte 1 gives the chunk size of the differential read.
Input Split(const uint8_t* data, size_t size) {
  Input input{"", "", 1};
  if (size < 2) return input;
  uint8_t steer = data[0];
  input.chunk = data[1] + 1u;
  const char* rest = reinterpret_cast<const char*>(data) + 2;
  size_t left = size - 2;
  size_t nameLength = std::min<size_t>((steer & 0x80) ? steer & 0x0F : 2, left);
  input.fileName =
      (steer & 0x80) ? Text(rest, nameLength) : "game" + Text(rest, nameLength) + ".gam";
  input.table.assign(rest + nameLength, left - nameLength);
  if ((steer & 0x40) && !input.table.empty())
    while (input.table.size() <= 2 * kTextLineLimit) input.table += input.table;
  return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FakePlatform platform;
  Input input = Split(data, size);

  std::string expected = ExpectedTableText(input.table);
  auto file = std::make_unique<MemoryFile>(input.table);
  file->ReadAtMost(input.chunk);
  TextFileStream stream(std::move(file));
  Text text;
  ReadTextLine(stream, text);
  Check(text == expected);

  platform.AddFile("C:\\Game.dat", input.table);
  Text name = SavegameDisplayName(platform, "", input.fileName);
  if (name != input.fileName) {
    Check(!name.empty() && name.find('"') == Text::npos);
    Check(expected.find(name) != std::string::npos);
  }
  return 0;
}
