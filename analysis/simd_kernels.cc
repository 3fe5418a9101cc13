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
#define TQ_AVX512                                                          \
  __attribute__((                                                          \
      target("avx512f,avx512bw,avx512dq,avx512vl,avx512vbmi,avx512bitalg," \
             "avx512vpopcntdq,gfni,avx2,popcnt")))
#endif

namespace {

constexpr uint16_t kOreMine = 2401;
constexpr uint16_t kOtherOreMine = 2403;
constexpr size_t kRecord = 8;
// From a tag to the top byte of its records chunk's length field.
constexpr size_t kLengthTop = 155;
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

// Takes the windows from block on while each holds at least kDenseBlock tags, all of them
// islands whose first records chunk claims more than the file: their runs go to the end in one
// step a window. Returns the block of the first window not taken. In a crafted file tags come
// every few bytes and their length fields claim the rest of the file.
template <auto longIslands>
[[gnu::always_inline]] inline size_t TakeLongIslandsInline(const uint8_t* bytes, size_t size,
                                                           size_t block, SavegameBuffer& file) {
  size_t least = LeastTopOfLongLength(size);
  if (least > 255 || size < 224 + kWindowLead) return block;
  // Windows begin at block - kWindowLead and read 224 bytes on.
  size_t last = size - 224 + kWindowLead;
  uint64_t runs;
  auto allLong = [&](size_t block) __attribute__((always_inline)) {
    if (block > last) return false;
    uint64_t tags;
    runs = longIslands(bytes, block - kWindowLead, static_cast<uint8_t>(least), tags);
    return runs == tags && std::popcount(tags) >= kDenseBlock;
  };
  if (!allLong(block)) return block;
  uint64_t* islands = file.RunsToEndOnce().IslandsFrom(block - kWindowLead, runs);
  for (block += 64; allLong(block); block += 64) islands[(block - kWindowLead) / 64] = runs;
  return block;
}

// The scan of the whole file with the island walks inlined, compiled once per instruction set.
template <auto next, auto takeLongIslands, auto countRunsToEnd>
[[gnu::always_inline]] inline int64_t CountOreMinesInline(SavegameBuffer& file) {
  const uint8_t* bytes = file.bytes.data();
  size_t size = file.bytes.size();
  int64_t total = 0;
  auto walk = [&](size_t tag) __attribute__((always_inline)) {
    Insel(tag + 20).CountMines(file, total);
  };
  WaitingIslands waiting;
  auto onTag = [&](size_t tag) __attribute__((always_inline)) {
    waiting.WalkPassed(file, tag, walk);
    waiting.Add(file, tag, walk);
  };
  for (size_t block = TakeHeadTags(bytes, size, onTag);
       uint64_t candidates = next(bytes, size, block); block += 64) {
    if (std::popcount(candidates) >= kDenseBlock) {
      size_t taken = takeLongIslands(bytes, size, block, file);
      if (taken != block && !(candidates = next(bytes, size, block = taken))) break;
    }
    TakeTags(bytes, size, block - kWindowLead, candidates, onTag);
  }
  waiting.WalkAll(walk);
  if (file.runsToEnd) total += countRunsToEnd(bytes, size, *file.runsToEnd);
  return total;
}

[[gnu::noinline]] size_t TakeLongIslandsScalar(const uint8_t* bytes, size_t size, size_t block,
                                               SavegameBuffer& file) {
  return TakeLongIslandsInline<LongIslandsScalar>(bytes, size, block, file);
}

int64_t CountOreMinesScalar(SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesScalar, TakeLongIslandsScalar, CountRunsToEndScalar>(
      file);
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

[[gnu::noinline]] size_t TakeLongIslandsSse2(const uint8_t* bytes, size_t size, size_t block,
                                             SavegameBuffer& file) {
  return TakeLongIslandsInline<LongIslandsSse2>(bytes, size, block, file);
}

int64_t CountOreMinesSse2(SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesSse2, TakeLongIslandsSse2, CountRunsToEndSse2>(file);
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

[[gnu::noinline]] TQ_AVX2 size_t TakeLongIslandsAvx2(const uint8_t* bytes, size_t size,
                                                     size_t block, SavegameBuffer& file) {
  return TakeLongIslandsInline<LongIslandsAvx2>(bytes, size, block, file);
}

// Flattened, so that the kernels of this set are inlined into the scan.
TQ_AVX2 __attribute__((flatten)) int64_t CountOreMinesAvx2(SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesAvx2, TakeLongIslandsAvx2, CountRunsToEndAvx2>(file);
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
  auto differs = [at](int i, char letter) __attribute__((target("avx512f,avx512bw"))) {
    return _mm512_xor_si512(_mm512_loadu_si512(at + i), _mm512_set1_epi8(letter));
  };
  // The six bytes compared side by side rather than one after another, 0xFE being a | b | c.
  __m512i first =
      _mm512_ternarylogic_epi64(differs(0, 'I'), differs(1, 'N'), differs(2, 'S'), 0xFE);
  __m512i last = _mm512_ternarylogic_epi64(differs(3, 'E'), differs(4, 'L'), differs(5, '5'), 0xFE);
  tags = _mm512_testn_epi8_mask(_mm512_or_si512(first, last), _mm512_set1_epi8(-1));
  return _mm512_mask_cmpge_epu8_mask(tags, _mm512_loadu_si512(at + kLengthTop),
                                     _mm512_set1_epi8(static_cast<char>(least)));
}

TQ_AVX512 void FillIndexAvx512(MineIndex& index, const uint8_t* bytes) {
  FillIndexInline<MarkMinesAvx2>(index, bytes);
}

// Where an ore-mine id begins among the 64 positions from from on, its record wholly inside.
TQ_AVX512 uint64_t MinesOfChunk(const uint8_t* bytes, size_t size, size_t from) {
  if (size >= 72 && from <= size - 72) {
    const uint8_t* at = bytes + from;
    __mmask64 nine = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(at + 1), _mm512_set1_epi8(0x09));
    if (nine == 0) return 0;
    // 0x61 and 0x63 are the bytes that read 0x63 with bit 1 set.
    return _mm512_mask_cmpeq_epi8_mask(
        nine, _mm512_or_si512(_mm512_loadu_si512(at), _mm512_set1_epi8(2)), _mm512_set1_epi8(0x63));
  }
  uint64_t ids2401, ids2403;
  MarkChunkScalar(bytes, size, from, ids2401, ids2403);
  return (ids2401 | ids2403) & WholeRecordsFrom(size, from);
}

// The 8 words of 64 positions from 512 * block on, each word turned so that lane r holds the
// 64 positions of remainder r modulo 8 in order: bit 8 * k + b of lane r is position
// 64 * k + 8 * b + r.
TQ_AVX512 __m512i ByRemainder(__m512i words) {
  // The affine transform transposes each word's 8 x 8 bit matrix, rows taken from the last.
  const __m512i lastRowFirst = _mm512_set_epi64(
      0x08090a0b0c0d0e0f, 0x0001020304050607, 0x08090a0b0c0d0e0f, 0x0001020304050607,
      0x08090a0b0c0d0e0f, 0x0001020304050607, 0x08090a0b0c0d0e0f, 0x0001020304050607);
  __m512i columns = _mm512_gf2p8affine_epi64_epi8(_mm512_set1_epi64(0x8040201008040201),
                                                  _mm512_shuffle_epi8(words, lastRowFirst), 0);
  // Byte r of word k to byte k of lane r.
  const __m512i transpose = _mm512_set_epi64(
      0x3f372f271f170f07, 0x3e362e261e160e06, 0x3d352d251d150d05, 0x3c342c241c140c04,
      0x3b332b231b130b03, 0x3a322a221a120a02, 0x3931292119110901, 0x3830282018100800);
  return _mm512_permutexvar_epi8(transpose, columns);
}

// For each lane, the pairs of a start and an ore mine at or behind it among its 64 positions.
TQ_AVX512 __m512i PairsInOrder(__m512i starts, __m512i mines) {
  __m512i mineBytes = _mm512_popcnt_epi8(mines);
  // Starts in the bytes before each byte, at most 56, times the mines of the byte.
  __m512i before =
      _mm512_mullo_epi64(_mm512_popcnt_epi8(starts), _mm512_set1_epi64(0x0101010101010100));
  __m512i across = _mm512_madd_epi16(_mm512_maddubs_epi16(before, mineBytes), _mm512_set1_epi16(1));
  across = _mm512_add_epi64(_mm512_and_si512(across, _mm512_set1_epi64(0xFFFFFFFF)),
                            _mm512_srli_epi64(across, 32));
  // Within a byte: for each bit holding a mine, the starts at or below it.
  __m512i within = _mm512_setzero_si512();
  for (int bit = 0; bit < 8; ++bit) {
    __m512i upTo = _mm512_popcnt_epi8(
        _mm512_and_si512(starts, _mm512_set1_epi8(static_cast<char>((2 << bit) - 1))));
    __mmask64 here = _mm512_test_epi8_mask(mines, _mm512_set1_epi8(static_cast<char>(1 << bit)));
    within = _mm512_mask_add_epi8(within, here, within, upTo);
  }
  return _mm512_add_epi64(across, _mm512_sad_epu8(within, _mm512_setzero_si512()));
}

// The starts among the 512 positions from 512 * block on: those of RunsToEnd::Add and, merged
// here rather than beforehand, those of RunsToEnd::IslandsFrom. A start that both hold is
// repeated: onRepeated gets it.
template <class OnRepeated>
[[gnu::always_inline]] TQ_AVX512 inline __m512i StartsOfBlock(const RunsToEnd& runs, size_t block,
                                                              OnRepeated& onRepeated) {
  __m512i starts = _mm512_loadu_si512(&runs.starts[block * 64]);
  if (!runs.hasIslands) return starts;
  size_t shift = runs.IslandRunsFrom() % 64, skipped = runs.IslandRunsFrom() / 64;
  // Word w of the block takes the tags of words w - skipped and w - skipped - 1.
  __m512i before, here;
  if (block * 8 >= skipped + 1) {
    const uint64_t* islands = &runs.islands[block * 8 - skipped - 1];
    before = _mm512_loadu_si512(islands);
    here = _mm512_loadu_si512(islands + 1);
  } else {
    alignas(64) uint64_t islands[9] = {};
    for (size_t i = skipped + 1 - block * 8; i < 9; ++i)
      islands[i] = runs.islands[block * 8 + i - skipped - 1];
    before = _mm512_load_si512(islands);
    here = _mm512_loadu_si512(islands + 1);
  }
  __m512i merged = _mm512_or_si512(_mm512_sll_epi64(here, _mm_cvtsi64_si128(shift)),
                                   _mm512_srl_epi64(before, _mm_cvtsi64_si128(64 - shift)));
  if (_mm512_test_epi64_mask(starts, merged) != 0) [[unlikely]] {
    alignas(64) uint64_t both[8];
    _mm512_store_si512(both, _mm512_and_si512(starts, merged));
    for (size_t i = 0; i < 8; ++i)
      for (uint64_t again = both[i]; again != 0; again &= again - 1)
        onRepeated(block * 512 + 64 * i + static_cast<size_t>(std::countr_zero(again)));
  }
  return _mm512_or_si512(starts, merged);
}

// The sweep of RunsToEnd with the 8 remainders side by side, a block of 512 positions a step.
// A start repeated at p adds the mines of its remainder from p on: all of them, less those
// before p, which the sweep counts as it passes p.
TQ_AVX512 int64_t CountRunsToEndAvx512(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  std::sort(runs.repeated.begin(), runs.repeated.end());
  auto repeated = runs.repeated.begin();
  __m512i begun = _mm512_setzero_si512(), minesBefore = _mm512_setzero_si512();
  __m512i pairs = _mm512_setzero_si512();
  int64_t minesBeforeRepeated = 0;
  uint64_t repeatsOf[8] = {};
  std::vector<size_t> alsoRepeated;
  auto onRepeated = [&](size_t start) { alsoRepeated.push_back(start); };
  for (size_t block = runs.first / 512; block <= size / 512; ++block) {
    __m512i starts = ByRemainder(StartsOfBlock(runs, block, onRepeated));
    uint64_t chunks[8], any = 0;
    for (size_t k = 0; k < 8; ++k)
      any |= chunks[k] = MinesOfChunk(bytes, size, block * 512 + 64 * k);
    __m512i mines = _mm512_setzero_si512();
    if (any != 0) {
      mines = ByRemainder(_mm512_set_epi64(chunks[7], chunks[6], chunks[5], chunks[4], chunks[3],
                                           chunks[2], chunks[1], chunks[0]));
      pairs = _mm512_add_epi64(
          pairs, _mm512_add_epi64(PairsInOrder(starts, mines),
                                  _mm512_mullo_epi64(_mm512_popcnt_epi64(mines), begun)));
    }
    if ((repeated != runs.repeated.end() && *repeated / 512 == block) || !alsoRepeated.empty()) {
      alignas(64) uint64_t lanes[8], before[8];
      _mm512_store_si512(lanes, mines);
      _mm512_store_si512(before, minesBefore);
      auto take = [&](size_t start) {
        size_t remainder = start % 8, index = start % 512 / 8;
        minesBeforeRepeated += static_cast<int64_t>(
            before[remainder] + std::popcount(lanes[remainder] & ((uint64_t{1} << index) - 1)));
        ++repeatsOf[remainder];
      };
      for (; repeated != runs.repeated.end() && *repeated / 512 == block; ++repeated)
        take(*repeated);
      for (size_t start : alsoRepeated) take(start);
      alsoRepeated.clear();
    }
    begun = _mm512_add_epi64(begun, _mm512_popcnt_epi64(starts));
    minesBefore = _mm512_add_epi64(minesBefore, _mm512_popcnt_epi64(mines));
  }
  alignas(64) uint64_t minesOf[8];
  _mm512_store_si512(minesOf, minesBefore);
  int64_t mines = _mm512_reduce_add_epi64(pairs) - minesBeforeRepeated;
  for (size_t remainder = 0; remainder < 8; ++remainder)
    mines += static_cast<int64_t>(repeatsOf[remainder] * minesOf[remainder]);
  return mines;
}

[[gnu::noinline]] TQ_AVX512 size_t TakeLongIslandsAvx512(const uint8_t* bytes, size_t size,
                                                         size_t block, SavegameBuffer& file) {
  return TakeLongIslandsInline<LongIslandsAvx512>(bytes, size, block, file);
}

TQ_AVX512 __attribute__((flatten)) int64_t CountOreMinesAvx512(SavegameBuffer& file) {
  return CountOreMinesInline<NextTagCandidatesAvx512, TakeLongIslandsAvx512, CountRunsToEndAvx512>(
      file);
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
      __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512dq") &&
      __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi") &&
      __builtin_cpu_supports("avx512bitalg") && __builtin_cpu_supports("avx512vpopcntdq") &&
      __builtin_cpu_supports("gfni"))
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
