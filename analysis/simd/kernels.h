#pragma once

#include <cstddef>
#include <cstdint>

struct MineIndex;
struct RunsToEnd;
struct VectorRecordCounter;

/// Ore mines of a stretch of records, the two ids counted apart.
struct MineCount {
  uint32_t ids2401 = 0;
  uint32_t ids2403 = 0;
};

/// The hot loops of the fast count for one instruction set; every set gives the same results.
struct Kernels {
  /// Bit i: a tag may begin at block - kWindowLead + i; every tag there has its bit, and so may
  /// positions too close to the end. bytes + block lies on a 64-byte boundary and block is at
  /// least kWindowLead. Moves block forward in steps of 64 to the first window with a
  /// candidate; 0 when none is left.
  uint64_t (*nextTagCandidates)(const uint8_t* bytes, size_t size, size_t& block);
  /// The ore mines among count 8-byte records from first on.
  MineCount (*countRecords)(const uint8_t* first, size_t count);
  /// Of count 8-byte records from first on, the place of the first that is an ore mine; count
  /// when none is.
  size_t (*firstMine)(const uint8_t* first, size_t count);
  /// Calls onTag with context and each position at which "INSEL5" begins in the size bytes from
  /// bytes on, in increasing order.
  void (*forEachTag)(const uint8_t* bytes, size_t size, void (*onTag)(void* context, size_t tag),
                     void* context);
  /// Fills the blocks of index, which has its size set, from bytes.
  void (*fillIndex)(MineIndex& index, const uint8_t* bytes);
  /// Of the 64 positions from block on (block + 224 within the file): where "INSEL5" begins in
  /// tags, and as the result those tags whose records chunk's length field has a top byte of at
  /// least least.
  uint64_t (*longIslands)(const uint8_t* bytes, size_t block, uint8_t least, uint64_t& tags);
  /// The ore mines of runs, as RunsToEnd describes.
  int64_t (*countRunsToEnd)(const uint8_t* bytes, size_t size, RunsToEnd& runs);
  /// The scan of a whole file: every island's ore mines.
  int64_t (*countOreMines)(VectorRecordCounter& file);
};

#if defined(__x86_64__)
/// The kernels for AVX2 and POPCNT.
extern const Kernels kAvx2Kernels;
/// The kernels for AVX-512 F and BW besides.
extern const Kernels kAvx512Kernels;
#endif

enum class Simd;
/// The kernels of simd, which the processor must run.
const Kernels& KernelsFor(Simd simd);
