/*
 * Counts ore mines by walking from each island tag and adding its runs of records to a running
 * total. Runs are first read record by record against a budget set in the constructor; a run
 * larger than what remains of it makes the counter build a prefix-sum table, after which a run
 * costs two lookups. Budget and table live in the counter, so they carry over from one island to
 * the next.
 */
#include "analysis/plain_count.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

using namespace savegame_format;

PlainRecordCounter::PlainRecordCounter(std::span<const uint8_t> bytes, Indexing indexing)
    : SavegameBytes{bytes},
      recordsBeforeSums_(indexing == Indexing::kNever ? UINT64_MAX : bytes.size() / kRecord + 64) {
  if (indexing == Indexing::kAtOnce) BuildPrefixSums();
}

bool PlainRecordCounter::CountRecords(size_t start, uint32_t count, int32_t& mines2401,
                                      int32_t& mines2403) {
  uint32_t inside = RecordsInside(start, count);
  // Testing before the subtraction below keeps the budget from wrapping. A file of 8000 bytes
  // starts with 1064 records: after runs totalling 1000, a run of 65 builds the table.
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

void PlainRecordCounter::BuildPrefixSums() {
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
    // A 2401 record at position 3 makes before_[11] one more than before_[3].
    before_[p] = {before_[p - kRecord].ids2401 + (id == kOreMineId),
                  before_[p - kRecord].ids2403 + (id == kOtherOreMineId)};
  }
}

int64_t CountOreMinesPlain(PlainRecordCounter& file) {
  int64_t total = 0;
  ForEachTag(file.bytes, [&](size_t tag) { CountIslandMines(file, tag, total); });
  return total;
}

int64_t CountOreMinesPlain(std::span<const uint8_t> file, Indexing indexing) {
  PlainRecordCounter counter(file, indexing);
  return CountOreMinesPlain(counter);
}
