/*
 * Serves reads from shared bytes at a moving position, with limits set beforehand by chainable
 * setters.
 */
#include "platform/testing/memory_file.h"

#include <algorithm>
#include <cstring>

MemoryFile::MemoryFile(std::shared_ptr<const std::string> contents)
    : contents_(std::move(contents)) {}

MemoryFile::MemoryFile(std::string contents)
    : MemoryFile(std::make_shared<const std::string>(std::move(contents))) {}

MemoryFile& MemoryFile::ReadAtMost(size_t chunk) {
  chunk_ = chunk;
  return *this;
}

MemoryFile& MemoryFile::FailAfter(size_t count) {
  failAt_ = count;
  return *this;
}

MemoryFile& MemoryFile::ClaimSize(uint64_t size) {
  claimedSize_ = size;
  return *this;
}

uint64_t MemoryFile::Size() { return claimedSize_.value_or(contents_->size()); }

int64_t MemoryFile::Read(void* buffer, size_t count) {
  ++reads_;
  if (position_ >= failAt_) return -1;
  // With 10 bytes held, chunks of 4 and failure after 6, reads give 4, 2, then -1. Without a
  // failure point, the end of the contents gives 0.
  size_t n = std::min({count, chunk_, contents_->size() - position_, failAt_ - position_});
  if (n) std::memcpy(buffer, contents_->data() + position_, n);
  position_ += n;
  return static_cast<int64_t>(n);
}
