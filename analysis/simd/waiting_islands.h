#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "analysis/savegame_format.h"
#include "analysis/simd/vector_record_counter.h"

/// Islands found by the scan whose walk waits until the scan has passed their records: the
/// scan reads ahead at the full speed of memory and leaves the records in the cache, where a
/// walk begun at once would wait for each island's records a second time. Holds a few islands
/// only; when full, the oldest is walked at once. The order of the walks does not change the
/// total.
class WaitingIslands {
 public:
  /// Calls walk with each waiting island in file whose records end at or before position,
  /// oldest first up to the first that still waits.
  template <class Walk>
  [[gnu::always_inline]] void WalkPassed(const VectorRecordCounter& file, size_t position,
                                         Walk& walk) {
    for (; count_ != 0; --count_, first_ = (first_ + 1) % kRoom) {
      Island& island = islands_[first_];
      if (island.ready > position) return;
      // Past the first records chunk, the name behind it is in the cache: if it is
      // "INSELHAUS", the island waits for that chunk's records too.
      if (!island.toInselhaus) {
        island.toInselhaus = true;
        island.ready = InselhausEnd(file, island.ready - kHeader);
        if (island.ready > position) return;
      }
      walk(island.tag);
    }
  }
  /// Adds the island at tag in file, walking the oldest if no room is left.
  template <class Walk>
  [[gnu::always_inline]] void Add(const VectorRecordCounter& file, size_t tag, Walk& walk) {
    if (count_ == kRoom) {
      walk(islands_[first_].tag);
      first_ = (first_ + 1) % kRoom;
      --count_;
    }
    islands_[(first_ + count_++) % kRoom] = {tag, RecordsEnd(file, tag) + kHeader, false};
  }
  /// Calls walk with every waiting island.
  template <class Walk>
  void WalkAll(Walk& walk) {
    for (; count_ != 0; --count_, first_ = (first_ + 1) % kRoom) walk(islands_[first_].tag);
  }

 private:
  static constexpr size_t kRoom = 8;
  static constexpr size_t kHeader = savegame_format::kHeader;

  struct Island {
    size_t tag;
    /// Where the scan must have come for the walk.
    size_t ready;
    /// Whether ready takes an "INSELHAUS" chunk into account.
    bool toInselhaus;
  };

  // Where the island's first records chunk ends, as far as the file holds it.
  static size_t RecordsEnd(const VectorRecordCounter& file, size_t tag) {
    using namespace savegame_format;
    size_t length = tag + kTagToFirstLength;
    if (!file.Fits(length, kLengthField)) return tag;
    return length + kLengthField +
           std::min<size_t>(file.Uint32At(length) / kRecord * kRecord, file.bytes.size());
  }
  // Where the records of an "INSELHAUS" chunk at name end, as far as the file holds them; name
  // itself if there is none.
  static size_t InselhausEnd(const VectorRecordCounter& file, size_t name) {
    using namespace savegame_format;
    if (!file.Holds(name, kInselhausField) || !file.Fits(name + kNameField, kLengthField))
      return name;
    return name + kHeader +
           std::min<size_t>(file.Uint32At(name + kNameField) / kRecord * kRecord,
                            file.bytes.size());
  }

  Island islands_[kRoom];
  size_t first_ = 0;
  size_t count_ = 0;
};
