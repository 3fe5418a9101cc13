/*
 * Parses the recorded registry rows from a text file into structures, skipping blank and comment
 * lines.
 */
#include "platform/testing/reference_registry.h"

#include <fstream>
#include <sstream>

// Rows such as "INSTALL_DIR  type  1   19 bytes  43 3a ..."; "#" starts a comment.
std::vector<ReferenceRow> ReadReferenceRows() {
  std::ifstream in(std::string(TQ_REFERENCE_DATA) + "/user.reg.sample.read", std::ios::binary);
  std::vector<ReferenceRow> rows;
  std::string line, word;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ReferenceRow row;
    // word swallows the labels "type" and "bytes". Both numbers are read as decimal, before
    // std::hex is set.
    fields >> row.name >> word >> row.type >> row.length >> word;
    for (unsigned byte; fields >> std::hex >> byte;) row.bytes.push_back(static_cast<char>(byte));
    rows.push_back(row);
  }
  return rows;
}
