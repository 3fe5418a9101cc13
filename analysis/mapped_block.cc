/*
 * Takes small blocks from the heap and big ones from mapped pages; a null mapping_ later tells the
 * destructor which it was.
 */
#include "analysis/mapped_block.h"

#include <new>
#include <utility>

#include "analysis/mapped_pages.h"

namespace {

constexpr size_t kMappedFrom = 256 * 1024;

}  // namespace

std::optional<MappedBlock> MappedBlock::Allocate(size_t size, bool zeroed) {
  MappedBlock block;
  block.size_ = size;
  // Only the heap needs zeroed, since mapped pages come all zero.
  if (size < kMappedFrom)
    block.data_ = zeroed ? new (std::nothrow) uint8_t[size]() : new (std::nothrow) uint8_t[size];
  else
    block.data_ = MapPages(size, block.mapping_, block.mapped_);
  if (!block.data_) return std::nullopt;
  return block;
}

// Clearing other's data_ is enough: the destructor tests it before the stale mapping_.
MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(other.size_),
      mapping_(other.mapping_),
      mapped_(other.mapped_) {}

MappedBlock::~MappedBlock() {
  // data_ may be an aligned address inside the mapping, so mapping_ is what gets unmapped.
  if (data_ && mapping_) UnmapPages(mapping_, mapped_);
  if (data_ && !mapping_) delete[] data_;
}
