// The vector kernels for processors with AVX-512 (F and BW), chosen when the program
// runs. They weigh and compare 64 bytes at once, the result landing in a mask; the loops that
// would gain nothing from it are the AVX2 ones. Their results equal the plain walk's: each loop
// only finds faster what the AVX2 loop it widens finds.
#if defined(__x86_64__)

#include "analysis/simd/avx2_loops.h"
#include "analysis/simd/mine_index.h"
#include "analysis/simd/runs_to_end.h"

#define TQ_AVX512 __attribute__((target("avx512f,avx512bw,avx2,popcnt")))

using namespace avx2;

namespace {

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

// The ids of 32 records in one vector, as Ids16 has them, from the vectors load(0) to load(3).
template <class Load>
[[gnu::always_inline]] TQ_AVX512 inline __m512i Ids32(Load load) {
  __m512i ids = _mm512_mask_blend_epi16(0x22222222, load(0), _mm512_slli_epi64(load(1), 16));
  ids = _mm512_mask_blend_epi16(0x44444444, ids, _mm512_slli_epi64(load(2), 32));
  return _mm512_mask_blend_epi16(0x88888888, ids, _mm512_slli_epi64(load(3), 48));
}

TQ_AVX512 MineCount CountRecordsAvx512(const uint8_t* first, size_t count) {
  const __m512i ore = _mm512_set1_epi16(kOreMineId), otherOre = _mm512_set1_epi16(kOtherOreMineId);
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

// Thirty-two records at a time are passed over while none of them is a mine; the first that
// holds one, and the last records, are the AVX2 loop's.
TQ_AVX512 size_t FirstMineAvx512(const uint8_t* first, size_t count) {
  const __m512i ore = _mm512_set1_epi16(kOreMineId), otherOre = _mm512_set1_epi16(kOtherOreMineId);
  size_t i = 0;
  for (; count - i >= 32; i += 32) {
    const uint8_t* at = first + i * kRecord;
    __m512i ids = Ids32([at](int v) __attribute__((target("avx512f"))) {
      return _mm512_loadu_si512(at + 64 * v);
    });
    if (_mm512_cmpeq_epi16_mask(ids, ore) | _mm512_cmpeq_epi16_mask(ids, otherOre)) break;
  }
  return i + FirstMineAvx2(first + i * kRecord, count - i);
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

TQ_AVX512 int64_t CountRunsToEndAvx512(const uint8_t* bytes, size_t size, RunsToEnd& runs) {
  return CountRunsToEndInline<MarkMinesAvx2>(bytes, size, runs);
}

[[gnu::noinline]] TQ_AVX512 size_t TakeLongIslandsAvx512(const uint8_t* bytes, size_t size,
                                                         size_t block, VectorRecordCounter& file) {
  return TakeLongIslandsInline<LongIslandsAvx512>(bytes, size, block, file);
}

// Flattened, so that the search for candidates is inlined into the loop.
TQ_AVX512 __attribute__((flatten)) void ForEachTagAvx512(const uint8_t* bytes, size_t size,
                                                         void (*onTag)(void* context, size_t tag),
                                                         void* context) {
  ForEachTagInline<NextTagCandidatesAvx512>(bytes, size, onTag, context);
}

// Flattened, so that the kernels of this set are inlined into the scan.
TQ_AVX512 __attribute__((flatten)) int64_t CountOreMinesAvx512(VectorRecordCounter& file) {
  return CountOreMinesInline<NextTagCandidatesAvx512, TakeLongIslandsAvx512, CountRunsToEndAvx512>(
      file);
}

}  // namespace

const Kernels kAvx512Kernels{NextTagCandidatesAvx512, CountRecordsAvx512, FirstMineAvx512,
                             ForEachTagAvx512,        FillIndexAvx512,    LongIslandsAvx512,
                             CountRunsToEndAvx512,    CountOreMinesAvx512};

#endif
