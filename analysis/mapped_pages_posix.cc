#include <sys/mman.h>

#include <cstdint>

#include "analysis/mapped_pages.h"

namespace {

constexpr size_t kHugePage = 2 << 20;

}  // namespace

// Whole huge pages only: the kernel gives none to a part of one. A mapping is all zero.
uint8_t* MapPages(size_t size, void*& mapping, size_t& mapped) {
  if (size > PTRDIFF_MAX - 2 * kHugePage) return nullptr;
  size_t pages = (size + kHugePage - 1) & ~(kHugePage - 1);
  mapped = pages + kHugePage;
  mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) {
    mapping = nullptr;
    return nullptr;
  }
  uintptr_t start = (reinterpret_cast<uintptr_t>(mapping) + kHugePage - 1) & ~(kHugePage - 1);
  uint8_t* data = reinterpret_cast<uint8_t*>(start);
  madvise(data, pages, MADV_HUGEPAGE);
  return data;
}

void UnmapPages(void* mapping, size_t mapped) { munmap(mapping, mapped); }
