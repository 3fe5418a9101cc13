/*
 * Maps whole pages plus one guard page and places the copy flush against the guard.
 */
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

#include "platform/testing/guarded_bytes.h"

GuardedBytes::GuardedBytes(const std::string& bytes, Side side) : size_(bytes.size()) {
  size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // With 4096-byte pages, 5000 bytes round up to 8192, and the guard makes 12288.
  mapped_ = (size_ + page - 1) / page * page + page;
  mapping_ = static_cast<uint8_t*>(
      mmap(nullptr, mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
  uint8_t* guard = side == Side::kBefore ? mapping_ : mapping_ + mapped_ - page;
  data_ = side == Side::kBefore ? mapping_ + page : guard - size_;
  std::memcpy(data_, bytes.data(), size_);
  // Protection follows the copy.
  mprotect(guard, page, PROT_NONE);
}

GuardedBytes::~GuardedBytes() { munmap(mapping_, mapped_); }
