// Holds the chunk walk on arbitrary bytes to what it promises: no read outside the file, and a
// cut that lies where whole chunks end, so that the file up to it is whole.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "analysis/structure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  SavegameStructure structure = StructureOf(file);
  switch (structure.kind) {
    case ChunkStructure::kWhole:
      if (size == 0 || structure.cutAt != 0) std::abort();
      break;
    case ChunkStructure::kCut:
      if (structure.cutAt >= size) std::abort();
      if (structure.cutAt > 0 &&
          StructureOf(file.first(structure.cutAt)) != SavegameStructure{ChunkStructure::kWhole, 0})
        std::abort();
      break;
    case ChunkStructure::kNone:
      if (structure.cutAt != 0) std::abort();
      break;
  }
  return 0;
}
