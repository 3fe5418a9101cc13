#include "platform/testing/reference_order.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

namespace {

// "\xNN" stands for a Windows-1252 byte.
Text Unescape(const std::string& line) {
  Text text;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i + 4 <= line.size() && line.compare(i, 2, "\\x") == 0) {
      text += static_cast<char>(std::stoi(line.substr(i + 2, 2), nullptr, 16));
      i += 3;
    } else {
      text += line[i];
    }
  }
  return text;
}

// Lines are "  name" or "= name" for a name equal to the one before; "#" starts a comment.
// nameOf turns what follows the marker into the name.
template <typename NameOf>
std::vector<RankedName> ReadRanked(const std::string& file, NameOf nameOf) {
  std::string path = std::string(TQ_REFERENCE_DATA) + "/" + file;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  std::vector<RankedName> names;
  std::string line;
  int rank = -1;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] != '=') ++rank;
    names.push_back({nameOf(line.substr(2)), rank});
  }
  return names;
}

// Character lines start with the byte in hex: "AD  U+00AD"; the byte stands inside prefix and
// suffix.
std::vector<RankedName> ReadCharacters(const std::string& file, const Text& prefix,
                                       const Text& suffix) {
  return ReadRanked(file, [&](const std::string& rest) {
    return prefix + static_cast<char>(std::stoi(rest.substr(0, 2), nullptr, 16)) + suffix;
  });
}

}  // namespace

const ReferenceList kReferenceLists[3] = {
    {"FileNames", [] { return ReadRanked("collation-reference.txt", Unescape); }},
    {"Characters", [] { return ReadCharacters("collation-characters.txt", "", ""); }},
    {"CharactersInNames",
     [] { return ReadCharacters("collation-characters-in-names.txt", "a", "0.gam"); }},
};

std::string ShowName(const Text& name) {
  std::string shown;
  for (unsigned char byte : name) {
    char hex[8];
    std::snprintf(hex, sizeof hex, byte < 0x20 || byte >= 0x7F ? "\\x%02X" : "%c", byte);
    shown += hex;
  }
  return shown;
}
