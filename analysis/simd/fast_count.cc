/*
 * Picks the vector kernels at run time and runs the whole-file count with them. The sets this
 * processor runs are tried once, the best is remembered, and its kernels scan the file through a
 * counter built for that one call. With no fitting set the caller gets nothing; a caller who names
 * a set must have checked it with Runs first.
 */
#include "analysis/simd/fast_count.h"

#include <cstdint>

#include "analysis/simd/kernels.h"
#include "analysis/simd/vector_record_counter.h"

const char* SimdName(Simd simd) {
  switch (simd) {
    case Simd::kAvx2:
      return "avx2";
    case Simd::kAvx512:
      return "avx512";
  }
  return "?";
}

bool Runs(Simd simd) {
#if defined(__x86_64__)
  __builtin_cpu_init();
  switch (simd) {
    case Simd::kAvx2:
      return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    case Simd::kAvx512:
      // The AVX-512 kernels hand their remainders to AVX2 loops, so both sets must run.
      return Runs(Simd::kAvx2) && __builtin_cpu_supports("avx512f") &&
             __builtin_cpu_supports("avx512bw");
  }
#endif
  return false;
}

const Kernels& KernelsFor(Simd simd) {
#if defined(__x86_64__)
  switch (simd) {
    case Simd::kAvx2:
      return kAvx2Kernels;
    case Simd::kAvx512:
      return kAvx512Kernels;
  }
#endif
  __builtin_trap();  // no set is kept for this processor
}

int64_t CountOreMinesWith(Simd simd, std::span<const uint8_t> file, Indexing indexing) {
  const Kernels& kernels = KernelsFor(simd);
  VectorRecordCounter counter(file, kernels, indexing);
  return kernels.countOreMines(counter);
}

std::optional<Simd> FastestSimd() {
  static const std::optional<Simd> kBest = [] {
    std::optional<Simd> best;
    // The sets go from the plainest up, so the last one that runs is the best.
    for (Simd simd : kKeptSimd)
      if (Runs(simd)) best = simd;
    return best;
  }();
  return kBest;
}

std::optional<int64_t> CountOreMinesFast(std::span<const uint8_t> file) {
  std::optional<Simd> best = FastestSimd();
  if (!best) return std::nullopt;
  return CountOreMinesWith(*best, file);
}
