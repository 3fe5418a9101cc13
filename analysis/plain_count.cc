#include "analysis/plain_count.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

#include "analysis/insel.h"

using namespace savegame_format;

PlainFile::PlainFile(std::span<const uint8_t> bytes, Indexing indexing)
    : SavegameBytes{bytes},
      recordsBeforeSums_(indexing == Indexing::kNever ? UINT64_MAX : bytes.size() / kRecord + 64) {
  if (indexing == Indexing::kAtOnce) BuildPrefixSums();
}

bool PlainFile::CountRecords(size_t start, uint32_t count, int32_t& mines2401, int32_t& mines2403) {
  uint32_t inside = RecordsInside(start, count);
  if (!before_ && inside > recordsBeforeSums_) BuildPrefixSums();
  if (before_) {
    Mines low = before_[start], high = before_[start + size_t{inside} * kRecord];
    mines2401 += static_cast<int32_t>(high.ids2401 - low.ids2401);
    mines2403 += static_cast<int32_t>(high.ids2403 - low.ids2403);
  } else {
    recordsBeforeSums_ -= inside;
    for (size_t at = start; at < start + size_t{inside} * kRecord; at += kRecord) {
      unsigned id = bytes[at] | bytes[at + 1] << 8;
      mines2401 += id == kOreMineId;
      mines2403 += id == kOtherOreMineId;
    }
  }
  return inside == count;
}

void PlainFile::BuildPrefixSums() {
  // In one block of huge pages: fresh small pages would fault once every 4 KiB, which costs
  // more than the sums.
  std::optional<MappedBlock> block =
      MappedBlock::Allocate((bytes.size() + 1) * sizeof(Mines), false);
  if (!block) throw std::bad_alloc();
  sums_.emplace(std::move(*block));
  before_ = reinterpret_cast<Mines*>(sums_->data());
  for (size_t p = 0; p < kRecord && p <= bytes.size(); ++p) before_[p] = {};
  // before_[p] adds the record at p - 8, which ends at p and so lies inside.
  for (size_t p = kRecord; p <= bytes.size(); ++p) {
    unsigned id = bytes[p - kRecord] | bytes[p - kRecord + 1] << 8;
    before_[p] = {before_[p - kRecord].ids2401 + (id == kOreMineId),
                  before_[p - kRecord].ids2403 + (id == kOtherOreMineId)};
  }
}

int64_t CountOreMinesPlain(PlainFile& file) {
  int64_t total = 0;
  ForEachTag(file.bytes, [&](size_t tag) { Insel(tag + kHeader).CountMines(file, total); });
  return total;
}

int64_t CountOreMinesPlain(std::span<const uint8_t> file, Indexing indexing) {
  PlainFile plain(file, indexing);
  return CountOreMinesPlain(plain);
}

namespace {

// What the island content says of the island, each field as far as the file holds it.
IslandReport Described(const PlainFile& file, size_t tag) {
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

}  // namespace

// The same walk as CountOreMinesPlain over the same PlainFile, so overlapping islands turn
// to the prefix sums as the total does and the breakdown stays linear; each island's own two
// counters are what its walk added to the total.
std::vector<IslandReport> IslandsOf(std::span<const uint8_t> bytes, Indexing indexing) {
  PlainFile file(bytes, indexing);
  std::vector<IslandReport> islands;
  ForEachTag(bytes, [&](size_t tag) {
    Insel island(tag + kHeader);
    int64_t ignored = 0;
    island.CountMines(file, ignored);
    IslandReport& report = islands.emplace_back(Described(file, tag));
    report.mines2401 = island.mines2401;
    report.mines2403 = island.mines2403;
  });
  return islands;
}

int64_t OreMinesOf(const std::vector<IslandReport>& islands) {
  int64_t mines = 0;
  for (const IslandReport& island : islands) mines += island.OreMines();
  return mines;
}
