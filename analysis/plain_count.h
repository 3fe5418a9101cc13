#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "analysis/indexing.h"
#include "analysis/insel.h"
#include "analysis/mapped_block.h"
#include "analysis/savegame_bytes.h"
#include "analysis/savegame_format.h"

/// The plain count's way to count a run of building records for the island walk: one record
/// at a time, or by prefix sums once overlapping islands would make that quadratic.
class PlainRecordCounter : public SavegameBytes {
 public:
  /// A counter over bytes, which must outlive it.
  explicit PlainRecordCounter(std::span<const uint8_t> bytes,
                              Indexing indexing = Indexing::kAsNeeded);

  /// Adds the ore mines of the count records from start on that lie wholly inside the file;
  /// whether all of them do.
  bool CountRecords(size_t start, uint32_t count, int32_t& mines2401, int32_t& mines2403);

  /// Whether runs are counted by prefix sums by now.
  bool Indexed() const { return before_ != nullptr; }

 private:
  struct Mines {
    uint32_t ids2401 = 0;
    uint32_t ids2403 = 0;
  };

  void BuildPrefixSums();

  /// Records still to be read one by one before the prefix sums pay for themselves: about as
  /// many as the file holds, so that a real savegame, whose islands do not overlap, never
  /// needs them, and a crafted one costs at most one more pass over the file.
  uint64_t recordsBeforeSums_;
  /// For each position p up to the size: the ore mines of the records wholly inside the file
  /// at positions below p with p's remainder modulo 8, modulo 2^32. The records of a run share
  /// their start's remainder, so a run of n from s holds before_[s + 8n] - before_[s]; a run
  /// holds fewer than 2^29 records, so the difference is exact.
  std::optional<MappedBlock> sums_;
  Mines* before_ = nullptr;
};

/// Calls onTag with every position at which the tag "INSEL5" begins, in increasing order.
/// Inlined, so that a count's running total stays in a register across the tags.
template <class OnTag>
[[gnu::always_inline]] inline void ForEachTag(std::span<const uint8_t> file, OnTag&& onTag) {
  constexpr std::string_view kTag = savegame_format::kIslandTag;
  const uint8_t* begin = file.data();
  const uint8_t* end = begin + file.size();
  // A tag begins with its first letter: positions memchr steps over hold no tag, so this finds
  // what testing every position finds.
  for (const uint8_t* at = begin; end - at >= static_cast<ptrdiff_t>(kTag.size()); ++at) {
    at = static_cast<const uint8_t*>(std::memchr(at, kTag[0], end - at - (kTag.size() - 1)));
    if (at == nullptr) return;
    if (std::memcmp(at, kTag.data(), kTag.size()) == 0) onTag(static_cast<size_t>(at - begin));
  }
}

/// Adds the ore mines of the island whose tag "INSEL5" begins at tag in file to total: the
/// plain count's step for each tag it finds. Inlined, as a call for each tag would cost crafted
/// files, whose tags come every few bytes, a few hundredths of the count.
[[gnu::always_inline]] inline void CountIslandMines(PlainRecordCounter& file, size_t tag,
                                                    int64_t& total) {
  Insel(tag + savegame_format::kHeader).CountMines(file, total);
}

/// The ore mines of every island in file by the plain walk, which every processor runs.
int64_t CountOreMinesPlain(PlainRecordCounter& file);
/// The ore mines of every island in file by the plain walk.
int64_t CountOreMinesPlain(std::span<const uint8_t> file, Indexing indexing = Indexing::kAsNeeded);
