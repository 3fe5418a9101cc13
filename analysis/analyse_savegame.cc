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

#include "analysis/insel.h"
#include "analysis/mapped_block.h"
#include "analysis/plain_count.h"
#include "analysis/simd/fast_count.h"
#include "platform/platform.h"

namespace {

// The whole file in one buffer of its size, read with one request; nothing when the buffer
// cannot be had or the read delivers less.
std::optional<MappedBlock> ReadWhole(InputFile& file) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return std::nullopt;
  std::optional<MappedBlock> bytes = MappedBlock::Allocate(size, false);
  if (!bytes) return std::nullopt;
  int64_t read = file.Read(bytes->data(), size);
  if (read < 0 || static_cast<uint64_t>(read) != size) return std::nullopt;
  return bytes;
}

// The read of ReadWhole into a buffer that outlives it.
bool ReadWholeInto(InputFile& file, FileBuffer& buffer, std::span<const uint8_t>& bytes) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return false;
  uint8_t* data = buffer.Reserve(size);
  if (!data) return false;
  int64_t read = file.Read(data, size);
  if (read < 0 || static_cast<uint64_t>(read) != size) return false;
  bytes = {data, size};
  return true;
}

}  // namespace

// A block grown to what a file needs at least doubles, so that files of slowly rising sizes do
// not each take a new one; when twice is too much, exactly the size may still be had.
uint8_t* FileBuffer::Reserve(size_t size) {
  if (block_ && block_->size() >= size) return block_->data();
  size_t grown = block_ ? std::max(size, block_->size() * 2) : size;
  block_.reset();
  for (size_t asked : {grown, size}) {
    if (std::optional<MappedBlock> block = MappedBlock::Allocate(asked, false)) {
      block_.emplace(std::move(*block));
      return block_->data();
    }
  }
  return nullptr;
}

SavegameReport AnalyseSavegame(Platform& platform, const Text& folderPrefix, const Text& fileName,
                               bool withIslands) {
  return AnalyseSavegameFile(platform.OpenFile(folderPrefix + fileName), fileName, withIslands);
}

SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   bool withIslands) {
  if (!file) return {"Cannot open file " + fileName, std::nullopt, std::nullopt};
  std::optional<MappedBlock> bytes = ReadWhole(*file);
  file.reset();
  if (!bytes) return {"Cannot read file", std::nullopt, std::nullopt};
  return AnalyseSavegameBytes({bytes->data(), bytes->size()}, withIslands);
}

SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   FileBuffer& buffer, bool withIslands) {
  if (!file) return {"Cannot open file " + fileName, std::nullopt, std::nullopt};
  std::span<const uint8_t> bytes;
  bool whole = ReadWholeInto(*file, buffer, bytes);
  file.reset();
  if (!whole) return {"Cannot read file", std::nullopt, std::nullopt};
  return AnalyseSavegameBytes(bytes, withIslands);
}

// With the islands asked for, their walk gives the total too: the islands' mines add up to
// what CountOreMines finds, and a second pass over the file would only cost time.
SavegameReport AnalyseSavegameBytes(std::span<const uint8_t> file, bool withIslands) {
  std::optional<std::vector<IslandReport>> islands;
  int64_t mines = 0;
  if (withIslands) {
    islands = IslandsOf(file);
    for (const IslandReport& island : *islands) mines += island.OreMines();
  } else {
    mines = CountOreMines(file);
  }
  return {"Anzahl Erzminen: " + std::to_string(mines), mines, std::move(islands)};
}

int64_t CountOreMines(std::span<const uint8_t> file) {
  if (std::optional<int64_t> counted = CountOreMinesFast(file)) return *counted;
  return CountOreMinesPlain(file);
}

void CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total) {
  PlainFile plain(file);
  Insel(tag + savegame_format::kHeader).CountMines(plain, total);
}
