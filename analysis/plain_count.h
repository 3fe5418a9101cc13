#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/mapped_block.h"
#include "analysis/savegame_bytes.h"
#include "analysis/savegame_format.h"

/// When the count of a run of records turns from reading them one by one to prefix sums.
enum class Indexing {
  kAsNeeded,  ///< once the records read one by one outnumber those of the file
  kAtOnce,    ///< before the first run
  kNever,
};

/// The savegame as the plain walk reads it: the fields at a position, and the ore mines of a
/// run of records.
class PlainFile : public SavegameBytes {
 public:
  /// A file over bytes, which must outlive it.
  explicit PlainFile(std::span<const uint8_t> bytes, Indexing indexing = Indexing::kAsNeeded);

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
template <class OnTag>
void ForEachTag(std::span<const uint8_t> file, OnTag&& onTag) {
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

/// The ore mines of every island in file by the plain walk, which every processor runs.
int64_t CountOreMinesPlain(PlainFile& file);
/// The ore mines of every island in file by the plain walk.
int64_t CountOreMinesPlain(std::span<const uint8_t> file, Indexing indexing = Indexing::kAsNeeded);

/// One island as its chunks give it: where its tag stands, what its content says of it, and
/// the ore mines its walk counts. A field that the file cuts off is nullopt.
struct IslandReport {
  /// Where the tag "INSEL5" begins, in bytes from the file's start.
  size_t offset = 0;
  std::optional<uint8_t> number;
  std::optional<uint8_t> width;
  std::optional<uint8_t> height;
  /// The island's place on the map, as its content holds it.
  std::optional<uint16_t> x;
  std::optional<uint16_t> y;
  int32_t mines2401 = 0;
  int32_t mines2403 = 0;

  /// The island's share of the file's total.
  int64_t OreMines() const { return int64_t{mines2401} + mines2403; }
  friend bool operator==(const IslandReport&, const IslandReport&) = default;
};

/// The ore mines of islands together.
int64_t OreMinesOf(const std::vector<IslandReport>& islands);

/// Every island in file, in file order, by the plain walk; their ore mines add up to the
/// file's total.
std::vector<IslandReport> IslandsOf(std::span<const uint8_t> file,
                                    Indexing indexing = Indexing::kAsNeeded);
