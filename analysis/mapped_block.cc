#include "analysis/mapped_block.h"

#include <sys/mman.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr size_t kMappedFrom = 256 * 1024;
constexpr size_t kHugePage = 2 << 20;

}  // namespace

std::optional<MappedBlock> MappedBlock::Allocate(size_t size, bool zeroed) {
  MappedBlock block;
  block.size_ = size;
  if (size < kMappedFrom) {
    block.data_ = zeroed ? new (std::nothrow) uint8_t[size]() : new (std::nothrow) uint8_t[size];
  } else if (size <= PTRDIFF_MAX - 2 * kHugePage) {
    // Whole huge pages only: the kernel gives none to a part of one. A mapping is all zero.
    size_t pages = (size + kHugePage - 1) & ~(kHugePage - 1);
    block.mapped_ = pages + kHugePage;
    void* mapping =
        mmap(nullptr, block.mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping != MAP_FAILED) {
      block.mapping_ = mapping;
      uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
      block.data_ = reinterpret_cast<uint8_t*>(start);
      madvise(block.data_, pages, MADV_HUGEPAGE);
    }
  }
  if (!block.data_) return std::nullopt;
  return block;
}

MappedBlock::MappedBlock(MappedBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(other.size_),
      mapping_(other.mapping_),
      mapped_(other.mapped_) {}

MappedBlock::~MappedBlock() {
  if (data_ && mapping_) munmap(mapping_, mapped_);
  if (data_ && !mapping_) delete[] data_;
}
