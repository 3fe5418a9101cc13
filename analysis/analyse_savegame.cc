#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "analysis/analyse_savegame.h"

#include "analysis/mapped_block.h"
#include "analysis/plain_count.h"
#include "analysis/simd/fast_count.h"
#include "platform/platform.h"
#include "platform/sha256.h"

namespace {

// The whole file read with one request into buffer; false when the read delivers less or the
// file claims more than any memory could hold, and std::bad_alloc when the room cannot be had.
bool ReadWholeInto(InputFile& file, FileBuffer& buffer, std::span<const uint8_t>& bytes) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return false;
  uint8_t* data = buffer.Reserve(size);
  if (!data) throw std::bad_alloc();
  int64_t read = file.Read(data, size);
  if (read < 0 || static_cast<uint64_t>(read) != size) return false;
  bytes = {data, size};
  return true;
}

// The report of a file whose bytes the analysis did not get.
SavegameReport NotRead(Text line) {
  SavegameReport report;
  report.line = std::move(line);
  return report;
}

// The report of analyse(), or of a file not read when room runs out on the way. The room for
// that report is taken first: where the analysis ran out, the rest may not be there either.
template <class Analyse>
SavegameReport NotReadWithoutRoom(Analyse analyse) {
  SavegameReport notRead = NotReadReport();
  try {
    return analyse();
  } catch (const std::bad_alloc&) {
    return notRead;
  }
}

}  // namespace

SavegameReport NotReadReport() { return NotRead("Cannot read file"); }

// A block grown to what a file needs at least doubles up to what the buffer keeps, so that files
// of slowly rising sizes do not each take a new one; a file bigger than that takes exactly its
// size, given back when it is done. When twice is too much, exactly the size may still be had.
uint8_t* FileBuffer::Reserve(size_t size) {
  if (block_ && block_->size() >= size) return block_->data();
  size_t grown =
      block_ && size <= kept_ ? std::min(kept_, std::max(size, block_->size() * 2)) : size;
  block_.reset();
  std::optional<MappedBlock> block = MappedBlock::Allocate(grown, false);
  if (block) {
    block_.emplace(std::move(*block));
  } else if (grown != size) {
    // MappedBlock moves but does not assign, so the second try goes straight in place.
    if (std::optional<MappedBlock> exact = MappedBlock::Allocate(size, false))
      block_.emplace(std::move(*exact));
  }
  return block_ ? block_->data() : nullptr;
}

void FileBuffer::Trim() {
  if (block_ && block_->size() > kept_) block_.reset();
}

// Where even the name of a file that would not open finds no room, it is a file not read.
SavegameReport AnalyseSavegame(Platform& platform, const Text& folderPrefix, const Text& fileName,
                               AnalysisRequest request) {
  return NotReadWithoutRoom([&] {
    return AnalyseSavegameFile(platform.OpenFile(folderPrefix + fileName), fileName, request);
  });
}

// A fresh buffer is reserved at exactly the file's size, as a file read on its own needs.
SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   AnalysisRequest request) {
  return NotReadWithoutRoom([&] {
    FileBuffer buffer;
    return AnalyseSavegameFile(std::move(file), fileName, buffer, request);
  });
}

SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   FileBuffer& buffer, AnalysisRequest request) {
  if (!file) return NotRead("Cannot open file " + fileName);
  struct Trimmed {
    FileBuffer& buffer;
    ~Trimmed() { buffer.Trim(); }
  } trimmed{buffer};
  std::span<const uint8_t> bytes;
  bool whole = ReadWholeInto(*file, buffer, bytes);
  file.reset();
  if (!whole) return NotReadReport();
  return AnalyseSavegameBytes(bytes, request);
}

// With the islands asked for, their walk gives the total too: the islands' mines add up to
// what CountOreMines finds, and a second pass over the file would only cost time.
SavegameReport AnalyseSavegameBytes(std::span<const uint8_t> file, AnalysisRequest request) {
  SavegameReport report;
  int64_t mines = 0;
  if (request.islands || request.mineTiles) {
    report.islands = IslandsOf(file, Indexing::kAsNeeded, request.mineTiles ? kMaxMineTiles : 0);
    mines = OreMinesOf(*report.islands);
    if (request.mineTiles) {
      report.mineTilesLeftOut = mines;
      for (const IslandReport& island : *report.islands)
        report.mineTilesLeftOut -= static_cast<int64_t>(island.mineTiles.size());
    }
  } else {
    mines = CountOreMines(file);
  }
  report.line = "Anzahl Erzminen: " + std::to_string(mines);
  report.oreMines = mines;
  if (request.facts) {
    report.structure = StructureOf(file);
    report.sha256 = Sha256(file);
  }
  return report;
}

int64_t CountOreMines(std::span<const uint8_t> file) {
  if (std::optional<int64_t> counted = CountOreMinesFast(file)) return *counted;
  return CountOreMinesPlain(file);
}

void CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total) {
  PlainRecordCounter counter(file);
  CountIslandMines(counter, tag, total);
}
