#pragma once

#include <cstdint>
#include <span>

/// What a file is as a run of chunks (a 16-byte name field, a 4-byte little-endian length, that
/// many bytes).
enum class ChunkStructure {
  /// The chunks end exactly at the file's end.
  kWhole,
  /// The file ends inside a chunk: its header, or the bytes its length claims.
  kCut,
  /// The file does not begin with a chunk whose name is printable text ended by a zero.
  kNone,
};

/// A file's chunk structure and, for a cut file, where the chunk the end cuts off begins.
struct SavegameStructure {
  ChunkStructure kind = ChunkStructure::kNone;
  /// For kCut: the offset of the chunk that the file's end cuts off; 0 otherwise.
  uint64_t cutAt = 0;
  friend bool operator==(const SavegameStructure&, const SavegameStructure&) = default;
};

/// The chunk structure of file, by one walk over its chunk headers.
SavegameStructure StructureOf(std::span<const uint8_t> file);
