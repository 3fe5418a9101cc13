#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <new>
#include <utility>

#include "analysis/mapped_block.h"

namespace {

constexpr size_t kMappedFrom = 256 * 1024;

}  // namespace

// Large pages need a privilege an ordinary user lacks, so a big block is plain committed
// memory, which comes zeroed and aligned to 64 KiB.
std::optional<MappedBlock> MappedBlock::Allocate(size_t size, bool zeroed) {
  MappedBlock block;
  block.size_ = size;
  if (size < kMappedFrom) {
    block.data_ = zeroed ? new (std::nothrow) uint8_t[size]() : new (std::nothrow) uint8_t[size];
  } else {
    void* mapping = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    block.mapping_ = mapping;
    block.data_ = static_cast<uint8_t*>(mapping);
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
  if (data_ && mapping_) VirtualFree(mapping_, 0, MEM_RELEASE);
  if (data_ && !mapping_) delete[] data_;
}
