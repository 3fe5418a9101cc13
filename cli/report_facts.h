#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/structure.h"

/// The word the reports give a chunk structure: whole, cut or none.
const char* StructureName(ChunkStructure kind);

/// digest in lower-case hexadecimal.
std::string DigestHex(const std::array<uint8_t, 32>& digest);
