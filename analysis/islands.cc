#include "analysis/islands.h"

#include <new>
#include <type_traits>
#include <utility>

#include "analysis/insel.h"
#include "analysis/plain_count.h"
#include "analysis/savegame_format.h"
#include "analysis/simd/fast_count.h"
#include "analysis/simd/kernels.h"
#include "analysis/simd/vector_record_counter.h"

using namespace savegame_format;

namespace {

// What the island content says of the island, each field as far as the file holds it.
IslandReport Described(const SavegameBytes& file, size_t tag) {
  const size_t content = tag + kHeader;
  auto byte = [&](size_t at) -> std::optional<uint8_t> {
    if (!file.Fits(content + at, 1)) return std::nullopt;
    return file.bytes[content + at];
  };
  auto word = [&](size_t at) -> std::optional<uint16_t> {
    if (!file.Fits(content + at, 2)) return std::nullopt;
    return static_cast<uint16_t>(file.bytes[content + at] | file.bytes[content + at + 1] << 8);
  };
  IslandReport island;
  island.offset = tag;
  island.number = byte(kIslandNumber);
  island.width = byte(kIslandWidth);
  island.height = byte(kIslandHeight);
  island.x = word(kIslandX);
  island.y = word(kIslandY);
  return island;
}

// Lists the ore mines of runs of records, up to a budget for the whole file. Runs are read one
// record at a time until that has cost about a pass over the file; overlapping walks then turn
// to an index of the mine records, grouped by their position's remainder modulo 8 as the records
// of a run are, where a run's first mine is found in constant time and each next one in turn.
// With kernels, the records read one at a time are those of the mines only: the kernel passes
// over the records before the next mine, which the plain loop passes over adding nothing, so
// the same tiles are listed in the same order.
class MineTileLister {
 public:
  MineTileLister(std::span<const uint8_t> bytes, Indexing indexing, size_t budget,
                 const Kernels* kernels = nullptr)
      : bytes_(bytes),
        budget_(budget),
        recordsBeforeIndex_(indexing == Indexing::kNever ? UINT64_MAX
                                                         : bytes.size() / kRecord + 64),
        kernels_(kernels) {
    if (indexing == Indexing::kAtOnce) BuildIndex();
  }

  /// Appends the tiles of the ore mines among count records from start on, all of them inside
  /// the file, to island's, while the budget lasts.
  void List(size_t start, uint32_t count, IslandReport& island) {
    if (budget_ == 0 || count == 0) return;
    const size_t end = start + size_t{count} * kRecord;
    if (rank_.empty() && count > recordsBeforeIndex_ && bytes_.size() < kMostIndexed) BuildIndex();
    if (rank_.empty()) {
      recordsBeforeIndex_ -= count;
      if (kernels_) {
        for (size_t at = start; budget_ > 0; at += kRecord) {
          at += kRecord * kernels_->firstMine(bytes_.data() + at, (end - at) / kRecord);
          if (at == end) break;
          Add(at, island);
        }
        return;
      }
      for (size_t at = start; at < end && budget_ > 0; at += kRecord)
        if (IsMine(at)) Add(at, island);
      return;
    }
    const std::vector<size_t>& mines = mines_[start % kRecord];
    for (size_t i = rank_[start]; i < mines.size() && mines[i] < end && budget_ > 0; ++i)
      Add(mines[i], island);
  }

 private:
  // The rank of a position among the mines of its remainder fits 32 bits below this size.
  static constexpr uint64_t kMostIndexed = uint64_t{1} << 35;

  bool IsMine(size_t at) const {
    unsigned id = bytes_[at] | bytes_[at + 1] << 8;
    return id == kOreMineId || id == kOtherOreMineId;
  }

  // A record inside the file lies behind the island's content, so its place is there.
  void Add(size_t at, IslandReport& island) {
    --budget_;
    island.mineTiles.push_back({static_cast<uint16_t>(bytes_[at] | bytes_[at + 1] << 8),
                                int32_t{*island.x} + bytes_[at + 2],
                                int32_t{*island.y} + bytes_[at + 3]});
  }

  void BuildIndex() {
    if (bytes_.size() >= kMostIndexed) throw std::bad_alloc();
    rank_.resize(bytes_.size() + 1);
    for (size_t p = 0; p <= bytes_.size(); ++p) {
      std::vector<size_t>& mines = mines_[p % kRecord];
      rank_[p] = static_cast<uint32_t>(mines.size());
      if (p + kRecord <= bytes_.size() && IsMine(p)) mines.push_back(p);
    }
  }

  std::span<const uint8_t> bytes_;
  size_t budget_;
  uint64_t recordsBeforeIndex_;
  /// For each remainder modulo 8, the positions of the mine records wholly inside the file.
  std::vector<size_t> mines_[kRecord];
  /// For each position up to the size: how many mines of its remainder lie below it.
  std::vector<uint32_t> rank_;
  const Kernels* kernels_;
};

// A counter, plain or vector, listing the tiles of the mines of every run it counts for the
// island at hand; a run lists the records of it that lie inside the file, as the count counts
// them.
template <class Counter>
class TileListingCounter : public Counter {
 public:
  template <class... CounterArguments>
  explicit TileListingCounter(MineTileLister lister, CounterArguments&&... arguments)
      : Counter(std::forward<CounterArguments>(arguments)...), lister_(std::move(lister)) {}

  bool CountRecords(size_t start, uint32_t count, int32_t& mines2401, int32_t& mines2403) {
    lister_.List(start, this->RecordsInside(start, count), *island);
    return Counter::CountRecords(start, count, mines2401, mines2403);
  }

  /// The island whose walk is counted.
  IslandReport* island = nullptr;

 private:
  MineTileLister lister_;
};

// The vector count's counter as the breakdown needs it. The vector count leaves a run that goes
// on past the end for one sweep with all such runs, which gives their sum and not each island's
// share; here such a run counts the records of it that lie inside the file at once, as the
// plain counter does. The records of a run that lies inside are counted by the kernels, or by
// the index of the file's mines once walks overlap, as the vector count counts them.
class VectorIslandCounter : public VectorRecordCounter {
 public:
  using VectorRecordCounter::VectorRecordCounter;

  // Run only where a kept instruction set runs, and every one comes with POPCNT: the index
  // then counts a run with four instructions of it rather than four calls.
  __attribute__((target("popcnt"))) bool CountRecords(size_t start, uint32_t count,
                                                      int32_t& mines2401, int32_t& mines2403) {
    uint32_t inside = RecordsInside(start, count);
    MineCount mines = CountMines(start, inside);
    mines2401 += static_cast<int32_t>(mines.ids2401);
    mines2403 += static_cast<int32_t>(mines.ids2403);
    return inside == count;
  }
};

// The islands of file, walked with file's counter for each tag that forEachTag finds in file
// order: the same walk for the plain and the vector breakdown, which differ only in how they
// find the tags and count the runs. Overlapping islands turn to the counter's index as the
// total does, so the breakdown stays linear; each island's own two counters are what its walk
// added to the total.
template <class Counter, class ForEachTagIn>
std::vector<IslandReport> Breakdown(Counter& file, ForEachTagIn forEachTag) {
  std::vector<IslandReport> islands;
  forEachTag(file.bytes, [&](size_t tag) {
    IslandReport& report = islands.emplace_back(Described(file, tag));
    if constexpr (requires { file.island; }) file.island = &report;
    Insel island(tag + kHeader);
    int64_t ignored = 0;
    island.CountMines(file, ignored);
    report.mines2401 = island.mines2401;
    report.mines2403 = island.mines2403;
    report.walkCut = island.cut;
  });
  return islands;
}

}  // namespace

// The plain walk in front: the plain count's search and counter, record by record.
std::vector<IslandReport> IslandsOfPlain(std::span<const uint8_t> bytes, Indexing indexing,
                                         size_t maxTiles) {
  auto forEachTag = [](std::span<const uint8_t> file, auto&& onTag) { ForEachTag(file, onTag); };
  if (maxTiles > 0) {
    TileListingCounter<PlainRecordCounter> file(MineTileLister(bytes, indexing, maxTiles), bytes,
                                                indexing);
    return Breakdown(file, forEachTag);
  }
  PlainRecordCounter file(bytes, indexing);
  return Breakdown(file, forEachTag);
}

// The vector walk beside it gives the plain one's islands: its search for tags is the vector
// count's, which finds every tag in increasing order, as ForEachTag does (the kernels name a
// superset of the tags, and each is tested whole); its counter counts the records of each run
// that lie inside the file, as the plain counter does; and its tiles are listed by the same
// lister, which only passes faster over the records that are no mines.
std::vector<IslandReport> IslandsOfWith(Simd simd, std::span<const uint8_t> bytes,
                                        Indexing indexing, size_t maxTiles) {
  const Kernels& kernels = KernelsFor(simd);
  auto forEachTag = [&kernels](std::span<const uint8_t> file, auto&& onTag) {
    using OnTag = std::remove_reference_t<decltype(onTag)>;
    kernels.forEachTag(
        file.data(), file.size(),
        [](void* context, size_t tag) { (*static_cast<OnTag*>(context))(tag); }, &onTag);
  };
  if (maxTiles > 0) {
    TileListingCounter<VectorIslandCounter> file(
        MineTileLister(bytes, indexing, maxTiles, &kernels), bytes, kernels, indexing);
    return Breakdown(file, forEachTag);
  }
  VectorIslandCounter file(bytes, kernels, indexing);
  return Breakdown(file, forEachTag);
}

std::vector<IslandReport> IslandsOf(std::span<const uint8_t> bytes, Indexing indexing,
                                    size_t maxTiles) {
  if (std::optional<Simd> simd = FastestSimd())
    return IslandsOfWith(*simd, bytes, indexing, maxTiles);
  return IslandsOfPlain(bytes, indexing, maxTiles);
}

int64_t OreMinesOf(const std::vector<IslandReport>& islands) {
  int64_t mines = 0;
  for (const IslandReport& island : islands) mines += island.OreMines();
  return mines;
}
