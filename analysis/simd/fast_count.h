#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/indexing.h"

// What the vector count buys over the plain walk, from one run of bench/analysis_bench
// (AnalyseSavegame and AnalyseCrafted, plain rows against fast ones; CPU time, the median of 12
// rounds on a shared two-core processor with AVX-512, so AVX-512 was the fast path):
//   generated savegames of 1 and 4 MiB   2.6 times as fast
//   a generated savegame of 16 MiB       1.9 times: memory bounds both, and the plain walk's
//                                        search for tags is glibc's vector memchr
//   crafted files of 4 MiB               24 times (tags8), 26 (tags6), 8 (mines), 11 (inselhaus)
// AVX-512 over AVX2, in two runs: 1.25 to 1.4 times on 1 MiB, 0.99 to 1.08 on 16 MiB, within
// that machine's noise. On real savegames the vector lines buy about twice the speed; most of
// what they buy is on crafted files.

/// Instruction sets the fast count comes in. A set is kept only where it beats the next
/// plainer one, the plain walk first, on a 16 MiB savegame by more than the noise.
enum class Simd { kAvx2, kAvx512 };

/// Every kept instruction set, the plainest first, whether this processor runs it or not.
inline constexpr Simd kKeptSimd[] = {Simd::kAvx2, Simd::kAvx512};

/// The instruction set's name, for messages.
const char* SimdName(Simd simd);
/// Whether this processor runs simd.
bool Runs(Simd simd);

/// The best kept instruction set this processor runs; nothing when it runs none.
std::optional<Simd> FastestSimd();
/// The ore mines of file by the best kept instruction set this processor runs; nothing when it
/// runs none, and the plain walk is left.
std::optional<int64_t> CountOreMinesFast(std::span<const uint8_t> file);
/// The ore mines of file by simd, which the processor must run.
int64_t CountOreMinesWith(Simd simd, std::span<const uint8_t> file,
                          Indexing indexing = Indexing::kAsNeeded);
