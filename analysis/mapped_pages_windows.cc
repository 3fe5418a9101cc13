#include "analysis/mapped_pages.h"

#include <windows.h>

// Large pages need a privilege an ordinary user lacks, so these are plain committed pages,
// which come zeroed.
uint8_t* MapPages(size_t size, void*& mapping, size_t& mapped) {
  mapped = size;
  mapping = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  return static_cast<uint8_t*>(mapping);
}

void UnmapPages(void* mapping, size_t) { VirtualFree(mapping, 0, MEM_RELEASE); }
