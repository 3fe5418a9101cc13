#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// The ore-mine total of file by the literal walk, for tests to hold the analysis against:
/// every position tested for the tag, every record taken one at a time, and each field read
/// only where it lies wholly inside the file. Takes time quadratic in the size at worst.
int64_t ReferenceOreMines(std::span<const uint8_t> file);

/// One island as the literal walk sees it: its tag's position, the fields of its content that
/// lie inside the file, and its two counters.
struct ReferenceIsland {
  size_t offset;
  std::optional<int> number, width, height, x, y;
  int32_t mines2401;
  int32_t mines2403;
};

/// Every island of file by the literal walk, in file order; quadratic at worst, as above.
std::vector<ReferenceIsland> ReferenceIslands(std::span<const uint8_t> file);

/// Whether an island of the analysis, with its fields optional in their own widths, is the one
/// the literal walk saw.
template <class Island>
bool SameIsland(const Island& got, const ReferenceIsland& want) {
  auto same = [](auto field, std::optional<int> value) {
    return field ? value == int{*field} : !value;
  };
  return got.offset == want.offset && same(got.number, want.number) &&
         same(got.width, want.width) && same(got.height, want.height) && same(got.x, want.x) &&
         same(got.y, want.y) && got.mines2401 == want.mines2401 && got.mines2403 == want.mines2403;
}
