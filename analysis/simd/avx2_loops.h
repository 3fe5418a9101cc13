#pragma once
// The AVX2 loops, shared by the AVX2 kernels and the AVX-512 ones, which take the ones they do
// not widen from here. Each loop only finds faster what the scalar loop beside it (used for the
// last bytes) finds.
#if defined(__x86_64__)

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "analysis/savegame_format.h"
#include "analysis/simd/kernels.h"
#include "analysis/simd/scan.h"

#define TQ_AVX2 __attribute__((target("avx2,popcnt")))

namespace avx2 {

using namespace savegame_format;

inline uint16_t IdAt(const uint8_t* record) {
  return static_cast<uint16_t>(record[0] | record[1] << 8);
}

// The window of candidates from block on, one position at a time: 'I' at the start of a tag
// that fits and '5' five bytes on.
inline uint64_t WindowCandidatesScalar(const uint8_t* bytes, size_t size, size_t block) {
  uint64_t candidates = 0;
  for (size_t i = 0, start = block - kWindowLead; i < 64 && start + 6 <= size; ++i, ++start)
    candidates |= uint64_t{bytes[start] == 'I' && bytes[start + 5] == '5'} << i;
  return candidates;
}

inline uint64_t NextTagCandidatesScalar(const uint8_t* bytes, size_t size, size_t& block) {
  for (; block - kWindowLead + 6 <= size; block += 64)
    if (uint64_t candidates = WindowCandidatesScalar(bytes, size, block)) return candidates;
  return 0;
}

inline MineCount CountRecordsScalar(const uint8_t* first, size_t count) {
  MineCount mines;
  for (size_t i = 0; i < count; ++i) {
    uint16_t id = IdAt(first + i * kRecord);
    mines.ids2401 += id == kOreMineId;
    mines.ids2403 += id == kOtherOreMineId;
  }
  return mines;
}

inline bool IsMine(const uint8_t* record) {
  uint16_t id = IdAt(record);
  return id == kOreMineId || id == kOtherOreMineId;
}

inline size_t FirstMineScalar(const uint8_t* first, size_t count) {
  size_t i = 0;
  while (i < count && !IsMine(first + i * kRecord)) ++i;
  return i;
}

// Chunk from, one position at a time; positions whose id would pass the end hold no mine.
inline void MarkChunkScalar(const uint8_t* bytes, size_t size, size_t from, uint64_t& ids2401,
                            uint64_t& ids2403) {
  ids2401 = ids2403 = 0;
  for (size_t i = 0; i < 64 && from + i + 2 <= size; ++i) {
    uint16_t id = IdAt(bytes + from + i);
    ids2401 |= uint64_t{id == kOreMineId} << i;
    ids2403 |= uint64_t{id == kOtherOreMineId} << i;
  }
}

// Every tag has "SE" on an even place if it begins on one, and "NS" if it begins on an odd
// one: one aligned load of each byte and two compares find them all, and few else.
constexpr uint16_t kPairSE = 'S' | 'E' << 8;
constexpr uint16_t kPairNS = 'N' | 'S' << 8;
// Bits of a window of candidates from the two pairs' byte masks: "SE" at i names the tag at
// window bit i, "NS" at i the one at bit i + 1.
constexpr uint64_t kEvenBytes = 0x5555555555555555ull;

TQ_AVX2 inline uint64_t Mask32(__m256i matches) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(matches));
}

struct Pairs32 {
  __m256i se, ns;
};

TQ_AVX2 inline Pairs32 PairsAt32(const uint8_t* at) {
  __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
  return {_mm256_cmpeq_epi16(bytes, _mm256_set1_epi16(kPairSE)),
          _mm256_cmpeq_epi16(bytes, _mm256_set1_epi16(kPairNS))};
}

TQ_AVX2 inline uint64_t WindowBits32(Pairs32 pairs) {
  return (Mask32(pairs.se) & kEvenBytes) | (Mask32(pairs.ns) & ~kEvenBytes);
}

TQ_AVX2 inline uint64_t WindowBits64(Pairs32 low, Pairs32 high) {
  return WindowBits32(low) | WindowBits32(high) << 32;
}

// Weighs the two bytes on every even place so that "SE" and "NS" weigh the same ('S' - 'N' = 5,
// 'S' - 'E' = 14): one multiply-add and one compare let through a block without either pair,
// and a few other pairs that weigh as much stop it.
constexpr int16_t kPairWeights = 14 | 5 << 8;
constexpr int16_t kPairWeight = 'S' * 14 + 'E' * 5;

TQ_AVX2 inline __m256i MayHavePairs32(const uint8_t* at) {
  __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
  return _mm256_cmpeq_epi16(_mm256_maddubs_epi16(bytes, _mm256_set1_epi16(kPairWeights)),
                            _mm256_set1_epi16(kPairWeight));
}

TQ_AVX2 inline uint64_t NextTagCandidatesAvx2(const uint8_t* bytes, size_t size, size_t& block) {
  // Four vectors a step keep the loads in flight; a savegame holds a tag every few kilobytes.
  for (; size >= 128 && block <= size - 128; block += 128) {
    const uint8_t* at = bytes + block;
    __m256i any =
        _mm256_or_si256(_mm256_or_si256(MayHavePairs32(at), MayHavePairs32(at + 32)),
                        _mm256_or_si256(MayHavePairs32(at + 64), MayHavePairs32(at + 96)));
    if (_mm256_testz_si256(any, any)) continue;
    if (uint64_t low = WindowBits64(PairsAt32(at), PairsAt32(at + 32))) return low;
    if (uint64_t high = WindowBits64(PairsAt32(at + 64), PairsAt32(at + 96))) {
      block += 64;
      return high;
    }
  }
  for (; size >= 64 && block <= size - 64; block += 64)
    if (uint64_t candidates = WindowBits64(PairsAt32(bytes + block), PairsAt32(bytes + block + 32)))
      return candidates;
  return NextTagCandidatesScalar(bytes, size, block);
}

TQ_AVX2 inline uint64_t LongIslandsAvx2(const uint8_t* bytes, size_t block, uint8_t least,
                                        uint64_t& tags) {
  tags = 0;
  uint64_t longIslands = 0;
  for (size_t part = 0; part < 64; part += 32) {
    const uint8_t* at = bytes + block + part;
    auto is = [at](int i, char letter) __attribute__((target("avx2"))) {
      return _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + i)),
                               _mm256_set1_epi8(letter));
    };
    __m256i tag = _mm256_and_si256(_mm256_and_si256(is(0, 'I'), is(1, 'N')),
                                   _mm256_and_si256(_mm256_and_si256(is(2, 'S'), is(3, 'E')),
                                                    _mm256_and_si256(is(4, 'L'), is(5, '5'))));
    __m256i top = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + kLengthTop));
    __m256i isLong =
        _mm256_cmpeq_epi8(_mm256_max_epu8(top, _mm256_set1_epi8(static_cast<char>(least))), top);
    tags |= Mask32(tag) << part;
    longIslands |= Mask32(_mm256_and_si256(tag, isLong)) << part;
  }
  return longIslands;
}

// Sums the sixteen 16-bit counters.
TQ_AVX2 inline uint32_t SumCounters(__m256i counters) {
  __m256i pairs = _mm256_madd_epi16(counters, _mm256_set1_epi16(1));  // counters stay below 2^15
  __m128i quads = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
  quads = _mm_add_epi32(quads, _mm_unpackhi_epi64(quads, quads));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(quads) + _mm_extract_epi32(quads, 1));
}

// The ids of 16 records in one vector: those of the first four records of each vector stay
// where they are, the others move into the unused lanes beside them.
TQ_AVX2 inline __m256i Ids16(const uint8_t* at) {
  auto load = [at](int i) __attribute__((target("avx2"))) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * i));
  };
  __m256i ids = _mm256_blend_epi16(load(0), _mm256_slli_epi64(load(1), 16), 0x22);
  ids = _mm256_blend_epi16(ids, _mm256_slli_epi64(load(2), 32), 0x44);
  return _mm256_blend_epi16(ids, _mm256_slli_epi64(load(3), 48), 0x88);
}

TQ_AVX2 inline MineCount CountRecordsAvx2(const uint8_t* first, size_t count) {
  MineCount mines;
  size_t i = 0;
  const __m256i ore = _mm256_set1_epi16(kOreMineId), otherOre = _mm256_set1_epi16(kOtherOreMineId);
  // Each 16-bit counter takes at most one record per step, so it is emptied before it can reach
  // 2^15.
  while (count - i >= 16) {
    size_t stop = i + std::min<size_t>((count - i) & ~size_t{15}, 16 * 32767);
    __m256i counted2401 = _mm256_setzero_si256(), counted2403 = _mm256_setzero_si256();
    for (; i < stop; i += 16) {
      __m256i ids = Ids16(first + i * kRecord);
      counted2401 = _mm256_sub_epi16(counted2401, _mm256_cmpeq_epi16(ids, ore));
      counted2403 = _mm256_sub_epi16(counted2403, _mm256_cmpeq_epi16(ids, otherOre));
    }
    mines.ids2401 += SumCounters(counted2401);
    mines.ids2403 += SumCounters(counted2403);
  }
  MineCount rest = CountRecordsScalar(first + i * kRecord, count - i);
  return {mines.ids2401 + rest.ids2401, mines.ids2403 + rest.ids2403};
}

// Sixteen records at a time are passed over while none of them is a mine; the sixteen that hold
// one are searched by the scalar loop, which the last records are left to as well.
TQ_AVX2 inline size_t FirstMineAvx2(const uint8_t* first, size_t count) {
  const __m256i ore = _mm256_set1_epi16(kOreMineId), otherOre = _mm256_set1_epi16(kOtherOreMineId);
  size_t i = 0;
  for (; count - i >= 16; i += 16) {
    __m256i ids = Ids16(first + i * kRecord);
    __m256i mines =
        _mm256_or_si256(_mm256_cmpeq_epi16(ids, ore), _mm256_cmpeq_epi16(ids, otherOre));
    if (!_mm256_testz_si256(mines, mines)) break;
  }
  return i + FirstMineScalar(first + i * kRecord, count - i);
}

TQ_AVX2 inline void MarkMinesAvx2(const uint8_t* bytes, size_t size, size_t from,
                                  uint64_t (&ids2401)[8], uint64_t (&ids2403)[8]) {
  // The two ids share their high byte.
  static_assert(kOreMineId >> 8 == kOtherOreMineId >> 8);
  const __m256i nineByte = _mm256_set1_epi8(static_cast<char>(kOreMineId >> 8));
  const __m256i ore = _mm256_set1_epi8(static_cast<char>(kOreMineId & 0xFF));
  const __m256i otherOre = _mm256_set1_epi8(static_cast<char>(kOtherOreMineId & 0xFF));
  for (size_t c = 0; c < 8; ++c) {
    size_t chunk = from + 64 * c;
    if (size < 65 || chunk > size - 65) {
      MarkChunkScalar(bytes, size, chunk, ids2401[c], ids2403[c]);
      continue;
    }
    const uint8_t* at = bytes + chunk;
    __m256i nine0 =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 1)), nineByte);
    __m256i nine1 =
        _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 33)), nineByte);
    __m256i anyNine = _mm256_or_si256(nine0, nine1);
    if (_mm256_testz_si256(anyNine, anyNine)) {  // no id ends in 09 here
      ids2401[c] = ids2403[c] = 0;
      continue;
    }
    __m256i low0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    __m256i low1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32));
    ids2401[c] = Mask32(_mm256_and_si256(nine0, _mm256_cmpeq_epi8(low0, ore))) |
                 Mask32(_mm256_and_si256(nine1, _mm256_cmpeq_epi8(low1, ore))) << 32;
    ids2403[c] = Mask32(_mm256_and_si256(nine0, _mm256_cmpeq_epi8(low0, otherOre))) |
                 Mask32(_mm256_and_si256(nine1, _mm256_cmpeq_epi8(low1, otherOre))) << 32;
  }
}

}  // namespace avx2

#endif
