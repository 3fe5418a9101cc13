#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "analysis/indexing.h"

/// Instruction sets the fast count comes in. A set is kept only where it beats the next
/// plainer one, the plain walk first, on a 16 MiB savegame by more than the noise.
enum class Simd { kAvx2, kAvx512 };

/// Every kept instruction set, the plainest first, whether this processor runs it or not.
inline constexpr Simd kKeptSimd[] = {Simd::kAvx2, Simd::kAvx512};

/// The instruction set's name, for messages.
const char* SimdName(Simd simd);
/// Whether this processor runs simd.
bool Runs(Simd simd);

/// The ore mines of file by the best kept instruction set this processor runs; nothing when it
/// runs none, and the plain walk is left.
std::optional<int64_t> CountOreMinesFast(std::span<const uint8_t> file);
/// The ore mines of file by simd, which the processor must run.
int64_t CountOreMinesWith(Simd simd, std::span<const uint8_t> file,
                          Indexing indexing = Indexing::kAsNeeded);
