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
/// cannot be read, with what request asks for besides. Never fails.
SavegameReport AnalyseSavegame(Platform& platform, const Text& folderPrefix, const Text& fileName,
                               AnalysisRequest request = {});
/// The report of the savegame fileName already opened as file (null when it could not be).
SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   AnalysisRequest request = {});
/// The report of a savegame whose bytes were read whole; throws std::bad_alloc when there is
/// no room for the tables a crafted file needs.
SavegameReport AnalyseSavegameBytes(std::span<const uint8_t> file, AnalysisRequest request = {});

/// The file buffer of many analyses in a row, on one thread. Mapping, faulting in and unmapping
/// a fresh block for every savegame of a folder cost more than reading it; this block grows to
/// the biggest file so far and is filled again.
class FileBuffer {
 public:
  /// Room for size bytes, holding whatever the last file left; null when it cannot be had.
  uint8_t* Reserve(size_t size);

 private:
  std::optional<MappedBlock> block_;
};

/// As AnalyseSavegameFile, reading the file into buffer: the same report.
SavegameReport AnalyseSavegameFile(std::unique_ptr<InputFile> file, const Text& fileName,
                                   FileBuffer& buffer, AnalysisRequest request = {});

/// The ore mines of every island in file, by the fastest path this processor runs.
int64_t CountOreMines(std::span<const uint8_t> file);

/// Adds the ore mines of the island whose tag "INSEL5" begins at tag in file to total, as the
/// plain count does for each tag it finds.
void CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total);
