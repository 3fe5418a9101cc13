#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/islands.h"

/// The ore-mine total of file by the literal walk, for tests to hold the analysis against:
/// every position tested for the tag, every record taken one at a time, and each field read
/// only where it lies wholly inside the file. Takes time quadratic in the size at worst.
int64_t ReferenceOreMines(std::span<const uint8_t> file);

/// An ore-mine record the literal walk counted: its id and its bytes 2 and 3.
struct ReferenceMine {
  int id, byte2, byte3;
  friend bool operator==(const ReferenceMine&, const ReferenceMine&) = default;
};

/// One island as the literal walk sees it: its tag's position, the fields of its content that
/// lie inside the file, its two counters, whether the file's end cut its walk short, and the
/// mine records it counted, in walk order, while the file's share of maxMines lasts.
struct ReferenceIsland {
  size_t offset;
  std::optional<int> number, width, height, x, y;
  int32_t mines2401;
  int32_t mines2403;
  bool cut;
  std::vector<ReferenceMine> mines;
};

/// Every island of file by the literal walk, in file order, keeping the first maxMines mine
/// records of the file; quadratic at worst, as above.
std::vector<ReferenceIsland> ReferenceIslands(std::span<const uint8_t> file, size_t maxMines = 0);

/// The tiles of the mine records the literal walk kept of island: its place plus each record's
/// bytes 2 and 3.
std::vector<MineTile> ReferenceTiles(const ReferenceIsland& island);

/// Whether an island of the analysis, with its fields optional in their own widths, is the one
/// the literal walk saw.
template <class Island>
bool SameIsland(const Island& got, const ReferenceIsland& want) {
  auto same = [](auto field, std::optional<int> value) {
    return field ? value == int{*field} : !value;
  };
  return got.offset == want.offset && same(got.number, want.number) &&
         same(got.width, want.width) && same(got.height, want.height) && same(got.x, want.x) &&
         same(got.y, want.y) && got.mines2401 == want.mines2401 &&
         got.mines2403 == want.mines2403 && got.walkCut == want.cut;
}
