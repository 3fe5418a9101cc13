// The loops that touch every byte of a savegame. Each instruction set gets its own copy,
// chosen when the program runs, so that one build serves every x86-64 processor.
#include "analysis/simd_kernels.h"

#include <algorithm>
#include <bit>

#include "analysis/insel.h"
#include "analysis/mine_index.h"
#include "analysis/runs_to_end.h"
#include "analysis/savegame_scan.h"
#include "analysis/waiting_islands.h"

#if defined(__x86_64__)
#include <immintrin.h>
#define TQ_X86 1
#define TQ_AVX2 __attribute__((target("avx2,popcnt")))
#define TQ_AVX512 __attribute__((target("avx512f,avx512bw,avx2,popcnt")))
#endif

namespace {

constexpr uint16_t kOreMine = 2401;
constexpr uint16_t kOtherOreMine = 2403;
constexpr size_t kRecord = 8;
// From a tag to the top byte of its records chunk's length field.
constexpr size_t kLengthTop = 155;
// From a tag to its first record.
constexpr size_t kFirstRecord = 156;
// Blocks with at least this many candidates are taken in bulk.
constexpr int kDenseBlock = 4;

uint16_t IdAt(const uint8_t* record) { return static_cast<uint16_t>(record[0] | record[1] << 8); }

// The window of candidates from block on, one position at a time: 'I' at the start of a tag
// that fits and '5' five bytes on.
uint64_t WindowCandidatesScalar(const uint8_t* bytes, size_t size, size_t block) {
  uint64_t candidates = 0;
  for (size_t i = 0, start = block - kWindowLead; i < 64 && start + 6 <= size; ++i, ++start)
    candidates |= uint64_t{bytes[start] == 'I' && bytes[start + 5] == '5'} << i;
  return candidates;
}

uint64_t NextTagCandidatesScalar(const uint8_t* bytes, size_t size, size_t& block) {
  for (; block - kWindowLead + 6 <= size; block += 64)
    if (uint64_t candidates = WindowCandidatesScalar(bytes, size, block)) return candidates;
  return 0;
}

MineCount CountRecordsScalar(const uint8_t* first, size_t count) {
  MineCount mines;
  for (size_t i = 0; i < count; ++i) {
    uint16_t id = IdAt(first + i * kRecord);
    mines.ids2401 += id == kOreMine;
    mines.ids2403 += id == kOtherOreMine;
  }
  return mines;
}

// Chunk from, one position at a time; positions whose id would pass the end hold no mine.
void MarkChunkScalar(const uint8_t* bytes, size_t size, size_t from, uint64_t& ids2401,
                     uint64_t& ids2403) {
  ids2401 = ids2403 = 0;
  for (size_t i = 0; i < 64 && from + i + 2 <= size; ++i) {
    uint16_t id = IdAt(bytes + from + i);
    ids2401 |= uint64_t{id == kOreMine} << i;
    ids2403 |= uint64_t{id == kOtherOreMine} << i;
  }
}

void MarkMinesScalar(const uint8_t* bytes, size_t size, size_t from, uint64_t (&ids2401)[8],
                     uint64_t (&ids2403)[8]) {
  for (size_t c = 0; c < 8; ++c)
    MarkChunkScalar(bytes, size, from + 64 * c, ids2401[c], ids2403[c]);
}

void FillIndexScalar(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesScalar>(index, bytes);
}

uint64_t LongIslandsScalar(const uint8_t* bytes, size_t block, uint8_t least, uint64_t& tags) {
  tags = 0;
  uint64_t longIslands = 0;
  for (size_t i = 0; i < 64; ++i) {
    bool tag = IsTag(bytes + block + i);
    tags |= uint64_t{tag} << i;
    longIslands |= uint64_t{tag && bytes[block + i + kLengthTop] >= least} << i;
  }
  return longIslands;
}

int64_t CountRunsToEndScalar(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesScalar>(bytes, size, runs);
}

// The least top byte of a length field that claims more records than the file holds, so that
// the island's records go on past the end wherever it lies; above 255 for files of 4 GiB.
size_t LeastTopOfLongLength(size_t size) { return (size + 8 + (size_t{1} << 24) - 1) >> 24; }

// The scan of the whole file with the island walks inlined, compiled once per instruction set.
// In a crafted file tags come every few bytes and their length fields claim the rest of the
// file: blocks dense with tags leave such islands' records to the end in one step each.
template <auto next, auto longIslands, auto countRunsToEnd>
[[gnu::always_inline]] inline int64_t CountOreMinesInline(const Analyser& analyser,
                                                          SavegameBuffer& file) {
  const uint8_t* bytes = file.bytes.data();
  size_t size = file.bytes.size();
  size_t least = LeastTopOfLongLength(size);
  // Bulk windows begin at block - kWindowLead and read 224 bytes on.
  auto inBulk = [&](size_t block) {
    return least <= 255 && size >= 224 + kWindowLead && block <= size - 224 + kWindowLead;
  };
  int64_t total = 0;
  auto walk = [&](size_t tag) __attribute__((always_inline)) {
    analyser.CountIslandMines(file, tag, total);
  };
  WaitingIslands waiting;
  auto onTag = [&](size_t tag) __attribute__((always_inline)) {
    waiting.WalkPassed(tag, walk);
    waiting.Add(file, tag, walk);
  };
  for (size_t block = TakeHeadTags(bytes, size, onTag);
       uint64_t candidates = next(bytes, size, block); block += 64) {
    if (std::popcount(candidates) < kDenseBlock || !inBulk(block)) {
      TakeTags(bytes, size, block - kWindowLead, candidates, onTag);
      continue;
    }
    // Blocks dense with tags follow one another without a search between them.
    for (;; block += 64) {
      uint64_t tags;
      size_t window = block - kWindowLead;
      uint64_t toEnd = longIslands(bytes, window, static_cast<uint8_t>(least), tags);
      if (toEnd != 0) file.CountAllToEnd(window + kFirstRecord, toEnd);
      for (uint64_t rest = tags & ~toEnd; rest != 0; rest &= rest - 1)
        onTag(window + static_cast<size_t>(std::countr_zero(rest)));
      if (std::popcount(tags) < kDenseBlock || !inBulk(block + 64)) break;
    }
  }
  waiting.WalkAll(walk);
  if (file.runsToEnd) total += countRunsToEnd(bytes, size, *file.runsToEnd);
  return total;
}

int64_t CountOreMinesScalar(const Analyser& analyser, SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesScalar, LongIslandsScalar, CountRunsToEndScalar>(
      analyser, file);
}

#ifdef TQ_X86

// SSE2 is part of every x86-64 processor: these need no target of their own.

uint64_t Mask16(__m128i matches) { return static_cast<uint16_t>(_mm_movemask_epi8(matches)); }

// Every tag has "SE" on an even place if it begins on one, and "NS" if it begins on an odd
// one: one aligned load of each byte and two compares find them all, and few else.
constexpr uint16_t kPairSE = 'S' | 'E' << 8;
constexpr uint16_t kPairNS = 'N' | 'S' << 8;
// Bits of a window of candidates from the two pairs' byte masks: "SE" at i names the tag at
// window bit i, "NS" at i the one at bit i + 1.
constexpr uint64_t kEvenBytes = 0x5555555555555555ull;

struct Pairs16 {
  __m128i se, ns;
};

Pairs16 PairsAt16(const uint8_t* at) {
  __m128i bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(at));
  return {_mm_cmpeq_epi16(bytes, _mm_set1_epi16(kPairSE)),
          _mm_cmpeq_epi16(bytes, _mm_set1_epi16(kPairNS))};
}

uint64_t WindowBits16(Pairs16 pairs) {
  return (Mask16(pairs.se) & kEvenBytes) | (Mask16(pairs.ns) & ~kEvenBytes);
}

[[gnu::always_inline]] inline uint64_t NextTagCandidatesSse2(const uint8_t* bytes, size_t size,
                                                             size_t& block) {
  for (; size >= 64 && block <= size - 64; block += 64) {
    Pairs16 p0 = PairsAt16(bytes + block), p1 = PairsAt16(bytes + block + 16);
    Pairs16 p2 = PairsAt16(bytes + block + 32), p3 = PairsAt16(bytes + block + 48);
    __m128i any =
        _mm_or_si128(_mm_or_si128(_mm_or_si128(p0.se, p0.ns), _mm_or_si128(p1.se, p1.ns)),
                     _mm_or_si128(_mm_or_si128(p2.se, p2.ns), _mm_or_si128(p3.se, p3.ns)));
    if (_mm_movemask_epi8(any) == 0) continue;
    return WindowBits16(p0) | WindowBits16(p1) << 16 | WindowBits16(p2) << 32 |
           WindowBits16(p3) << 48;
  }
  return NextTagCandidatesScalar(bytes, size, block);
}

uint64_t LongIslandsSse2(const uint8_t* bytes, size_t block, uint8_t least, uint64_t& tags) {
  tags = 0;
  uint64_t longIslands = 0;
  for (size_t part = 0; part < 64; part += 16) {
    const uint8_t* at = bytes + block + part;
    auto is = [at](int i, char letter) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + i)),
                            _mm_set1_epi8(letter));
    };
    __m128i tag = _mm_and_si128(_mm_and_si128(is(0, 'I'), is(1, 'N')),
                                _mm_and_si128(_mm_and_si128(is(2, 'S'), is(3, 'E')),
                                              _mm_and_si128(is(4, 'L'), is(5, '5'))));
    __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + kLengthTop));
    __m128i isLong =
        _mm_cmpeq_epi8(_mm_max_epu8(top, _mm_set1_epi8(static_cast<char>(least))), top);
    tags |= Mask16(tag) << part;
    longIslands |= Mask16(_mm_and_si128(tag, isLong)) << part;
  }
  return longIslands;
}

// Sums the 16-bit counters that sit at the start of each record.
uint32_t SumIdLanes(__m128i counters) {
  __m128i ids = _mm_and_si128(counters, _mm_set1_epi64x(0xFFFF));
  return static_cast<uint32_t>(_mm_cvtsi128_si64(ids) +
                               _mm_cvtsi128_si64(_mm_unpackhi_epi64(ids, ids)));
}

MineCount CountRecordsSse2(const uint8_t* first, size_t count) {
  MineCount mines;
  size_t i = 0;
  // Each 16-bit counter takes one record per step, so it is emptied before it can wrap.
  while (count - i >= 2) {
    size_t stop = i + std::min<size_t>((count - i) & ~size_t{1}, 2 * 65535);
    __m128i counted2401 = _mm_setzero_si128(), counted2403 = _mm_setzero_si128();
    for (; i < stop; i += 2) {
      __m128i records = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i * kRecord));
      counted2401 = _mm_sub_epi16(counted2401, _mm_cmpeq_epi16(records, _mm_set1_epi16(kOreMine)));
      counted2403 =
          _mm_sub_epi16(counted2403, _mm_cmpeq_epi16(records, _mm_set1_epi16(kOtherOreMine)));
    }
    mines.ids2401 += SumIdLanes(counted2401);
    mines.ids2403 += SumIdLanes(counted2403);
  }
  MineCount rest = CountRecordsScalar(first + i * kRecord, count - i);
  return {mines.ids2401 + rest.ids2401, mines.ids2403 + rest.ids2403};
}

void MarkMinesSse2(const uint8_t* bytes, size_t size, size_t from, uint64_t (&ids2401)[8],
                   uint64_t (&ids2403)[8]) {
  for (size_t c = 0; c < 8; ++c) {
    size_t chunk = from + 64 * c;
    if (size < 65 || chunk > size - 65) {
      MarkChunkScalar(bytes, size, chunk, ids2401[c], ids2403[c]);
      continue;
    }
    ids2401[c] = ids2403[c] = 0;
    for (size_t part = 0; part < 64; part += 16) {
      const uint8_t* at = bytes + chunk + part;
      __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
      __m128i nine = _mm_cmpeq_epi8(high, _mm_set1_epi8(0x09));
      ids2401[c] |= Mask16(_mm_and_si128(nine, _mm_cmpeq_epi8(low, _mm_set1_epi8(0x61)))) << part;
      ids2403[c] |= Mask16(_mm_and_si128(nine, _mm_cmpeq_epi8(low, _mm_set1_epi8(0x63)))) << part;
    }
  }
}

void FillIndexSse2(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesSse2>(index, bytes);
}

int64_t CountRunsToEndSse2(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesSse2>(bytes, size, runs);
}

int64_t CountOreMinesSse2(const Analyser& analyser, SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesSse2, LongIslandsSse2, CountRunsToEndSse2>(analyser,
                                                                                         file);
}

TQ_AVX2 uint64_t Mask32(__m256i matches) {
  return static_cast<uint32_t>(_mm256_movemask_epi8(matches));
}

struct Pairs32 {
  __m256i se, ns;
};

TQ_AVX2 Pairs32 PairsAt32(const uint8_t* at) {
  __m256i bytes = _mm256_load_si256(reinterpret_cast<const __m256i*>(at));
  return {_mm256_cmpeq_epi16(bytes, _mm256_set1_epi16(kPairSE)),
          _mm256_cmpeq_epi16(bytes, _mm256_set1_epi16(kPairNS))};
}

TQ_AVX2 __m256i Any32(Pairs32 pairs) { return _mm256_or_si256(pairs.se, pairs.ns); }

TQ_AVX2 uint64_t WindowBits32(Pairs32 pairs) {
  return (Mask32(pairs.se) & kEvenBytes) | (Mask32(pairs.ns) & ~kEvenBytes);
}

TQ_AVX2 uint64_t WindowBits64(Pairs32 low, Pairs32 high) {
  return WindowBits32(low) | WindowBits32(high) << 32;
}

// Weighs the two bytes on every even place so that "SE" and "NS" weigh the same ('S' - 'N' = 5,
// 'S' - 'E' = 14): one multiply-add and one compare let through a block without either pair,
// and a few other pairs that weigh as much stop it.
constexpr int16_t kPairWeights = 14 | 5 << 8;
constexpr int16_t kPairWeight = 'S' * 14 + 'E' * 5;

TQ_AVX2 __m256i MayHavePairs32(const uint8_t* at) {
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
TQ_AVX2 uint32_t SumCounters(__m256i counters) {
  __m256i pairs = _mm256_madd_epi16(counters, _mm256_set1_epi16(1));  // counters stay below 2^15
  __m128i quads = _mm_add_epi32(_mm256_castsi256_si128(pairs), _mm256_extracti128_si256(pairs, 1));
  quads = _mm_add_epi32(quads, _mm_unpackhi_epi64(quads, quads));
  return static_cast<uint32_t>(_mm_cvtsi128_si32(quads) + _mm_extract_epi32(quads, 1));
}

// The ids of 16 records in one vector: those of the first four records of each vector stay
// where they are, the others move into the unused lanes beside them.
TQ_AVX2 __m256i Ids16(const uint8_t* at) {
  auto load = [at](int i) __attribute__((target("avx2"))) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 32 * i));
  };
  __m256i ids = _mm256_blend_epi16(load(0), _mm256_slli_epi64(load(1), 16), 0x22);
  ids = _mm256_blend_epi16(ids, _mm256_slli_epi64(load(2), 32), 0x44);
  return _mm256_blend_epi16(ids, _mm256_slli_epi64(load(3), 48), 0x88);
}

TQ_AVX2 MineCount CountRecordsAvx2(const uint8_t* first, size_t count) {
  MineCount mines;
  size_t i = 0;
  const __m256i ore = _mm256_set1_epi16(kOreMine), otherOre = _mm256_set1_epi16(kOtherOreMine);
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

TQ_AVX2 void MarkMinesAvx2(const uint8_t* bytes, size_t size, size_t from, uint64_t (&ids2401)[8],
                           uint64_t (&ids2403)[8]) {
  const __m256i nineByte = _mm256_set1_epi8(0x09);
  const __m256i ore = _mm256_set1_epi8(0x61), otherOre = _mm256_set1_epi8(0x63);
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

TQ_AVX2 void FillIndexAvx2(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesAvx2>(index, bytes);
}

TQ_AVX2 int64_t CountRunsToEndAvx2(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesAvx2>(bytes, size, runs);
}

// Flattened, so that the kernels of this set are inlined into the scan.
TQ_AVX2 __attribute__((flatten)) int64_t CountOreMinesAvx2(const Analyser& analyser,
                                                           SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesAvx2, LongIslandsAvx2, CountRunsToEndAvx2>(analyser,
                                                                                         file);
}

// AVX-512 weighs and compares 64 bytes at once, the result landing in a mask.

// The ids of 32 records in one vector, as Ids16 has them, from the vectors load(0) to load(3).
template <class Load>
[[gnu::always_inline]] TQ_AVX512 inline __m512i Ids32(Load load) {
  __m512i ids = _mm512_mask_blend_epi16(0x22222222, load(0), _mm512_slli_epi64(load(1), 16));
  ids = _mm512_mask_blend_epi16(0x44444444, ids, _mm512_slli_epi64(load(2), 32));
  return _mm512_mask_blend_epi16(0x88888888, ids, _mm512_slli_epi64(load(3), 48));
}

TQ_AVX512 MineCount CountRecordsAvx512(const uint8_t* first, size_t count) {
  const __m512i ore = _mm512_set1_epi16(kOreMine), otherOre = _mm512_set1_epi16(kOtherOreMine);
  MineCount mines;
  auto add = [&](__m512i ids) __attribute__((target("avx512f,avx512bw,popcnt"))) {
    mines.ids2401 += static_cast<uint32_t>(std::popcount(_mm512_cmpeq_epi16_mask(ids, ore)));
    mines.ids2403 += static_cast<uint32_t>(std::popcount(_mm512_cmpeq_epi16_mask(ids, otherOre)));
  };
  size_t i = 0;
  for (; count - i >= 32; i += 32) {
    const uint8_t* at = first + i * kRecord;
    add(Ids32([at](int v)
                  __attribute__((target("avx512f"))) { return _mm512_loadu_si512(at + 64 * v); }));
  }
  // The last records: those past count are not read and have id 0.
  if (size_t left = count - i) {
    const uint8_t* at = first + i * kRecord;
    add(Ids32([ at, left ](size_t v) __attribute__((target("avx512f"))) {
      size_t here = left > 8 * v ? std::min<size_t>(left - 8 * v, 8) : 0;
      return _mm512_maskz_loadu_epi64(static_cast<__mmask8>((1u << here) - 1), at + 64 * v);
    }));
  }
  return mines;
}

TQ_AVX512 __mmask32 MayHavePairs64(const uint8_t* at) {
  __m512i bytes = _mm512_load_si512(at);
  return _mm512_cmpeq_epi16_mask(_mm512_maddubs_epi16(bytes, _mm512_set1_epi16(kPairWeights)),
                                 _mm512_set1_epi16(kPairWeight));
}

TQ_AVX512 inline uint64_t NextTagCandidatesAvx512(const uint8_t* bytes, size_t size,
                                                  size_t& block) {
  for (; size >= 256 && block <= size - 256; block += 256) {
    const uint8_t* at = bytes + block;
    if ((MayHavePairs64(at) | MayHavePairs64(at + 64) | MayHavePairs64(at + 128) |
         MayHavePairs64(at + 192)) == 0)
      continue;
    // Only some of the pairs that weigh as much are "SE" or "NS".
    for (size_t end = block + 256; block < end; block += 64)
      if (uint64_t candidates =
              WindowBits64(PairsAt32(bytes + block), PairsAt32(bytes + block + 32)))
        return candidates;
    block -= 256;
  }
  return NextTagCandidatesAvx2(bytes, size, block);
}

TQ_AVX512 inline uint64_t LongIslandsAvx512(const uint8_t* bytes, size_t block, uint8_t least,
                                            uint64_t& tags) {
  const uint8_t* at = bytes + block;
  auto is = [at](__mmask64 soFar, int i, char letter) __attribute__((target("avx512f,avx512bw"))) {
    return _mm512_mask_cmpeq_epi8_mask(soFar, _mm512_loadu_si512(at + i), _mm512_set1_epi8(letter));
  };
  tags = is(is(is(is(is(is(~__mmask64{0}, 0, 'I'), 1, 'N'), 2, 'S'), 3, 'E'), 4, 'L'), 5, '5');
  return _mm512_mask_cmpge_epu8_mask(tags, _mm512_loadu_si512(at + kLengthTop),
                                     _mm512_set1_epi8(static_cast<char>(least)));
}

TQ_AVX512 void FillIndexAvx512(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesAvx2>(index, bytes);
}

TQ_AVX512 int64_t CountRunsToEndAvx512(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesAvx2>(bytes, size, runs);
}

TQ_AVX512 __attribute__((flatten)) int64_t CountOreMinesAvx512(const Analyser& analyser,
                                                               SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesAvx512, LongIslandsAvx512, CountRunsToEndAvx512>(
      analyser, file);
}

#endif

constexpr Kernels kScalar{"scalar",           NextTagCandidatesScalar, CountRecordsScalar,
                          FillIndexScalar,    LongIslandsScalar,       CountRunsToEndScalar,
                          CountOreMinesScalar};
#ifdef TQ_X86
constexpr Kernels kSse2{"sse2",          NextTagCandidatesSse2, CountRecordsSse2, FillIndexSse2,
                        LongIslandsSse2, CountRunsToEndSse2,    CountOreMinesSse2};
constexpr Kernels kAvx2{"avx2",          NextTagCandidatesAvx2, CountRecordsAvx2, FillIndexAvx2,
                        LongIslandsAvx2, CountRunsToEndAvx2,    CountOreMinesAvx2};
constexpr Kernels kAvx512{"avx512",           NextTagCandidatesAvx512, CountRecordsAvx512,
                          FillIndexAvx512,    LongIslandsAvx512,       CountRunsToEndAvx512,
                          CountOreMinesAvx512};
#endif

}  // namespace

std::vector<Simd> SupportedSimd() {
  std::vector<Simd> supported = {Simd::kScalar};
#ifdef TQ_X86
  __builtin_cpu_init();
  if (__builtin_cpu_supports("sse2")) supported.push_back(Simd::kSse2);
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt"))
    supported.push_back(Simd::kAvx2);
  if (supported.back() == Simd::kAvx2 && __builtin_cpu_supports("avx512f") &&
      __builtin_cpu_supports("avx512bw"))
    supported.push_back(Simd::kAvx512);
#endif
  return supported;
}

Simd BestSimd() {
  static const Simd best = SupportedSimd().back();
  return best;
}

const Kernels& KernelsFor(Simd simd) {
#ifdef TQ_X86
  if (simd == Simd::kAvx512) return kAvx512;
  if (simd == Simd::kAvx2) return kAvx2;
  if (simd == Simd::kSse2) return kSse2;
#endif
  return kScalar;
}
