// The vector kernels for processors with AVX2, chosen when the program runs, so that one build
// serves every x86-64 processor. Their results equal the plain walk's: each loop only finds
// faster what the scalar loop beside it (used for the last bytes) finds.
#if defined(__x86_64__)

#include "analysis/simd/avx2_loops.h"
#include "analysis/simd/mine_index.h"
#include "analysis/simd/runs_to_end.h"

using namespace avx2;

namespace {

TQ_AVX2 void FillIndexAvx2(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesAvx2>(index, bytes);
}

TQ_AVX2 int64_t CountRunsToEndAvx2(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesAvx2>(bytes, size, runs);
}

[[gnu::noinline]] TQ_AVX2 size_t TakeLongIslandsAvx2(const uint8_t* bytes, size_t size,
                                                     size_t block, VectorRecordCounter& file) {
  return TakeLongIslandsInline<LongIslandsAvx2>(bytes, size, block, file);
}

// Flattened, so that the search for candidates is inlined into the loop.
TQ_AVX2 __attribute__((flatten)) void ForEachTagAvx2(const uint8_t* bytes, size_t size,
                                                     void (*onTag)(void* context, size_t tag),
                                                     void* context) {
  ForEachTagInline<NextTagCandidatesAvx2>(bytes, size, onTag, context);
}

// Flattened, so that the kernels of this set are inlined into the scan.
TQ_AVX2 __attribute__((flatten)) int64_t CountOreMinesAvx2(VectorRecordCounter& file) {
  return CountOreMinesInline<NextTagCandidatesAvx2, TakeLongIslandsAvx2, CountRunsToEndAvx2>(file);
}

}  // namespace

const Kernels kAvx2Kernels{NextTagCandidatesAvx2, CountRecordsAvx2, FirstMineAvx2,
                           ForEachTagAvx2,        FillIndexAvx2,    LongIslandsAvx2,
                           CountRunsToEndAvx2,    CountOreMinesAvx2};

#endif
