#pragma once

#include <cstddef>
#include <cstdint>

#include "analysis/savegame_buffer.h"

/// Islands found by the scan whose walk waits until the scan has passed their first records
/// chunk: the scan reads ahead at the full speed of memory and leaves the records in the
/// cache, where a walk begun at once would wait for each island's records a second time.
/// Holds a few islands only; when full, the oldest is walked at once. The order of the walks
/// does not change the total.
class WaitingIslands {
 public:
  /// Calls walk with each waiting island whose records end at or before position, oldest first
  /// up to the first that still waits.
  template <class Walk>
  [[gnu::always_inline]] void WalkPassed(size_t position, Walk& walk) {
    for (; count_ != 0 && ready_[first_] <= position; --count_, first_ = (first_ + 1) % kRoom)
      walk(tags_[first_]);
  }
  /// Adds the island at tag in file, walking the oldest if no room is left.
  template <class Walk>
  [[gnu::always_inline]] void Add(const SavegameBuffer& file, size_t tag, Walk& walk) {
    if (count_ == kRoom) {
      walk(tags_[first_]);
      first_ = (first_ + 1) % kRoom;
      --count_;
    }
    size_t last = (first_ + count_++) % kRoom;
    tags_[last] = tag;
    ready_[last] = RecordsEnd(file, tag);
  }
  /// Calls walk with every waiting island.
  template <class Walk>
  void WalkAll(Walk& walk) {
    WalkPassed(SIZE_MAX, walk);
  }

 private:
  static constexpr size_t kRoom = 8;

  // Where the island's first records chunk ends, as far as the file holds it.
  static size_t RecordsEnd(const SavegameBuffer& file, size_t tag) {
    size_t length = tag + 152;
    if (!file.Fits(length, 4)) return tag;
    return length + 4 + std::min<size_t>(file.Uint32At(length) / 8 * 8, file.bytes.size());
  }

  size_t tags_[kRoom];
  size_t ready_[kRoom];
  size_t first_ = 0;
  size_t count_ = 0;
};
