#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/indexing.h"

/// An ore mine that the count counted, placed on the map: the island's x plus the record's byte
/// 2, the island's y plus its byte 3.
struct MineTile {
  /// The building id: 2401 or 2403.
  uint16_t id = 0;
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(const MineTile&, const MineTile&) = default;
};

/// The most mine tiles one savegame's breakdown lists; crafted files whose walks overlap count
/// billions of records, and a map shows no more than this.
inline constexpr size_t kMaxMineTiles = 100000;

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
  /// Whether the file's end cut the island's walk short.
  bool walkCut = false;
  /// The tiles of the island's counted mines, in walk order, while the savegame's share of
  /// kMaxMineTiles lasts; empty when tiles were not asked for or the island has no place.
  std::vector<MineTile> mineTiles;

  /// The island's share of the file's total.
  int64_t OreMines() const { return int64_t{mines2401} + mines2403; }
  friend bool operator==(const IslandReport&, const IslandReport&) = default;
};

/// The ore mines of islands together.
int64_t OreMinesOf(const std::vector<IslandReport>& islands);

enum class Simd;

/// Every island in file, in file order, by the fastest path this processor runs; their ore
/// mines add up to the file's total. With maxTiles, the islands list the tiles of the first
/// maxTiles mines counted.
std::vector<IslandReport> IslandsOf(std::span<const uint8_t> file,
                                    Indexing indexing = Indexing::kAsNeeded, size_t maxTiles = 0);
/// The same islands by the plain walk, which every processor runs, and which the vector one is
/// held against.
std::vector<IslandReport> IslandsOfPlain(std::span<const uint8_t> file,
                                         Indexing indexing = Indexing::kAsNeeded,
                                         size_t maxTiles = 0);
// What the vector breakdown buys over the plain one (CPU time, medians, on a shared two-core
// processor with AVX-512, so AVX-512 was the fast path):
//   bench/analysis_bench AnalyseIslands, generated savegames:
//     1 MiB   2.1 times as fast, 1.6 with the mines' tiles
//     16 MiB  1.5 times, 1.3 with the tiles: memory bounds both
//   the same walks on crafted files of 4 MiB, taken in turn: tags8 and tags6 as fast, inselhaus
//   5 times, mines half as fast, though it runs fewer instructions
//   bench/scan_bench IslandsAgainstLines, --islands over the lines alone in the same run:
//     500 savegames of 1 MiB  1.57 before, 1.04 after (quartiles 1.03 to 1.07)
//     a savegame of 16 MiB    1.22 before, 1.02 after (quartiles 0.98 to 1.06)
//   The program started afresh for each run (wall clock, tmpfs) came to 1.2 on the 500
//   savegames (1.6 before): its first touch of the 4 MB that held their 60,000 islands faulted a
//   thousand pages, at some 16 microseconds each on that machine. Since each savegame's islands
//   are let go once written, the same memory serves the next: bench/floor_table gives 1.15
//   (quartiles of rounds 1.05 to 1.16), and 1.05 on the savegame of 16 MiB.
/// The same islands by the vector kernels of simd, which the processor must run.
std::vector<IslandReport> IslandsOfWith(Simd simd, std::span<const uint8_t> file,
                                        Indexing indexing = Indexing::kAsNeeded,
                                        size_t maxTiles = 0);
