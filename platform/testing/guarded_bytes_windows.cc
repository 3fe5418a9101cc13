/*
 * Places the copy flush against one inaccessible page, using the Windows virtual memory calls.
 */
#include "platform/testing/guarded_bytes.h"

#include <windows.h>

#include <cstring>

GuardedBytes::GuardedBytes(const std::string& bytes, Side side) : size_(bytes.size()) {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  size_t page = system.dwPageSize;
  // With 4096-byte pages, 5000 bytes take 8192 plus 4096 for the guard.
  mapped_ = (size_ + page - 1) / page * page + page;
  mapping_ = static_cast<uint8_t*>(
      VirtualAlloc(nullptr, mapped_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
  uint8_t* guard = side == Side::kBefore ? mapping_ : mapping_ + mapped_ - page;
  data_ = side == Side::kBefore ? mapping_ + page : guard - size_;
  std::memcpy(data_, bytes.data(), size_);
  DWORD previous;
  VirtualProtect(guard, page, PAGE_NOACCESS, &previous);
}

// MEM_RELEASE requires size 0 and frees the whole reservation.
GuardedBytes::~GuardedBytes() { VirtualFree(mapping_, 0, MEM_RELEASE); }
