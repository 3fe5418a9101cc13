#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "analysis/islands.h"
#include "analysis/mapped_block.h"
#include "analysis/structure.h"
#include "core/text.h"

class InputFile;
class Platform;

/// What an analysis gives beside the report line and the count.
struct AnalysisRequest {
  /// The islands one by one.
  bool islands = false;
  /// The islands with the tiles of their counted mines, up to kMaxMineTiles.
  bool mineTiles = false;
  /// The file's chunk structure and digest.
  bool facts = false;
};

/// What the analysis of one savegame file gives: its report line, the count when the file
/// could be read, and its islands when they were asked for and the file could be read.
struct SavegameReport {
  Text line;
  std::optional<int64_t> oreMines;
  std::optional<std::vector<IslandReport>> islands;
  /// Counted mines whose tiles the islands do not list, kMaxMineTiles being reached.
  int64_t mineTilesLeftOut = 0;
  /// The file as a run of chunks, when facts were asked for and the file was read.
  std::optional<SavegameStructure> structure;
  /// The SHA-256 digest of the file's bytes, when facts were asked for and the file was read.
  std::optional<std::array<uint8_t, 32>> sha256;
};

/// The report of the savegame at folderPrefix + fileName: the ore-mine count, or why the file
/// cannot be read, with what request asks for besides. Room that runs out while the file is read
/// or analysed makes it a file not read.
SavegameReport AnalyseSavegame(Platform& platform, const Text& folderPrefix, const Text& fileName,
                               AnalysisRequest request = {});
/// The report of the savegame fileName already opened as file (null when it could not be), as
/// AnalyseSavegame gives it.
SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   AnalysisRequest request = {});
/// The report of a savegame whose bytes were read whole; throws std::bad_alloc when there is
/// no room for the tables a crafted file needs.
SavegameReport AnalyseSavegameBytes(std::span<const uint8_t> file, AnalysisRequest request = {});
/// The report of a file whose bytes the analysis did not get, or not all it needed of them.
SavegameReport NotReadReport();

/// The file buffer of many analyses in a row, on one thread. Mapping, faulting in and unmapping
/// a fresh block for every savegame of a folder cost more than reading it; a block of up to kept
/// bytes grows with the files and is filled again, and a bigger one lives for its file alone.
class FileBuffer {
 public:
  /// The most bytes a buffer holds between files by default.
  static constexpr size_t kKept = size_t{64} << 20;

  explicit FileBuffer(size_t kept = kKept) : kept_(kept) {}
  /// Room for size bytes, holding whatever the last file left; null when it cannot be had.
  uint8_t* Reserve(size_t size);
  /// Gives back a block bigger than the buffer keeps between files.
  void Trim();
  /// Gives back the block, whatever its size.
  void Release() { block_.reset(); }
  /// The bytes of the block held.
  size_t Held() const { return block_ ? block_->size() : 0; }

 private:
  size_t kept_;
  std::optional<MappedBlock> block_;
};

/// As AnalyseSavegameFile, reading the file into buffer: the same report, but room that runs
/// out is thrown as std::bad_alloc, so that the caller may make room and try the file again.
/// The buffer keeps no more than it keeps between files afterwards, either way.
SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   FileBuffer& buffer, AnalysisRequest request = {});

/// The ore mines of every island in file, by the fastest path this processor runs.
int64_t CountOreMines(std::span<const uint8_t> file);

/// Adds the ore mines of the island whose tag "INSEL5" begins at tag in file to total, as the
/// plain count does for each tag it finds.
void CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total);
