#include "analysis/structure.h"

#include "analysis/savegame_bytes.h"
#include "analysis/savegame_format.h"

using namespace savegame_format;

namespace {

bool Printable(uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }

// A name field, as far as the file holds it, that is printable text ended by a zero; a file
// shorter than the field may end while the text is still going.
bool BeginsWithChunkName(std::span<const uint8_t> file) {
  size_t held = file.size() < kNameField ? file.size() : kNameField;
  size_t text = 0;
  while (text < held && Printable(file[text])) ++text;
  if (text == 0) return false;
  if (text < held) return file[text] == 0;
  return held < kNameField;
}

}  // namespace

// Only headers are read, one per chunk, so any file costs a walk over its chunk count.
SavegameStructure StructureOf(std::span<const uint8_t> file) {
  if (file.empty() || !BeginsWithChunkName(file)) return {ChunkStructure::kNone, 0};
  SavegameBytes bytes{file};
  size_t pos = 0;
  while (pos < file.size()) {
    if (!bytes.Fits(pos, kHeader)) return {ChunkStructure::kCut, pos};
    uint32_t content = bytes.Uint32At(pos + kNameField);
    if (!bytes.Fits(pos + kHeader, content)) return {ChunkStructure::kCut, pos};
    pos += kHeader + content;
  }
  return {ChunkStructure::kWhole, 0};
}
