#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct MineIndex;
struct RunsToEnd;
struct SavegameBuffer;

/// Ore mines of a stretch of records, the two ids counted apart.
struct MineCount {
  uint32_t ids2401 = 0;
  uint32_t ids2403 = 0;
};

/// Instruction sets the hot loops of the analysis come in. kAvx512 asks for the extensions of
/// processors since about 2019 besides: VBMI, BITALG, VPOPCNTDQ and GFNI.
enum class Simd { kScalar, kSse2, kAvx2, kAvx512 };

/// The hot loops of the analysis for one instruction set; all sets give the same results.
struct Kernels {
  /// The instruction set's name, for messages.
  const char* name;
  /// Bit i: a tag may begin at block - kWindowLead + i; every tag there has its bit, and so may
  /// positions too close to the end. bytes + block lies on a 64-byte boundary and block is at
  /// least kWindowLead. Moves block forward in steps of 64 to the first window with a
  /// candidate; 0 when none is left.
  uint64_t (*nextTagCandidates)(const uint8_t* bytes, size_t size, size_t& block);
  /// The ore mines among count 8-byte records from first on.
  MineCount (*countRecords)(const uint8_t* first, size_t count);
  /// Fills the blocks of index, which has its size set, from bytes.
  void (*fillIndex)(MineIndex& index, const uint8_t* bytes);
  /// Of the 64 positions from block on (block + 224 within the file): where "INSEL5" begins in
  /// tags, and as the result those tags whose records chunk's length field has a top byte of at
  /// least least.
  uint64_t (*longIslands)(const uint8_t* bytes, size_t block, uint8_t least, uint64_t& tags);
  /// The ore mines of runs, as RunsToEnd describes.
  int64_t (*countRunsToEnd)(const uint8_t* bytes, size_t size, RunsToEnd& runs);
  /// The scan of a whole file: every island's ore mines.
  int64_t (*countOreMines)(SavegameBuffer& file);
};

/// The best instruction set this processor runs.
Simd BestSimd();
/// Every instruction set this processor runs, the plainest first.
std::vector<Simd> SupportedSimd();
/// The loops for simd, which the processor must run.
const Kernels& KernelsFor(Simd simd);
