#include "analysis/simd/runs_to_end.h"

namespace {

// Runs of files up to 64 MiB keep their block; savegames are a few megabytes.
constexpr size_t kKeptAtMost = 16 << 20;

thread_local std::optional<MappedBlock> spare;

}  // namespace

MappedBlock RunsToEnd::ZeroedBlock(size_t size) {
  if (spare && spare->size() >= size) {
    MappedBlock block = std::move(*spare);
    spare.reset();
    std::memset(block.data(), 0, size);
    return block;
  }
  std::optional<MappedBlock> block = MappedBlock::Allocate(size, true);
  if (!block) throw std::bad_alloc();
  return std::move(*block);
}

void RunsToEnd::KeepForNext(MappedBlock block) {
  if (block.data() && block.size() <= kKeptAtMost && (!spare || spare->size() < block.size()))
    spare.emplace(std::move(block));
}
