#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/platform.h"

/// A file whose bytes are held in memory, for tests: read whole, in chunks, failing part way, or
/// ending before the size it reports.
class MemoryFile : public InputFile {
 public:
  /// A file over contents that others may hold too, such as a fake platform's files.
  explicit MemoryFile(std::shared_ptr<const std::string> contents);
  /// A file of its own copy of contents.
  explicit MemoryFile(std::string contents);

  /// Each read delivers at most chunk bytes.
  MemoryFile& ReadAtMost(size_t chunk);
  /// Reads fail with -1 once count bytes have been delivered.
  MemoryFile& FailAfter(size_t count);
  /// Size reports size, whatever the bytes held.
  MemoryFile& ClaimSize(uint64_t size);

  uint64_t Size() override;
  int64_t Read(void* buffer, size_t count) override;

  /// How many times Read was called.
  int Reads() const { return reads_; }

 private:
  std::shared_ptr<const std::string> contents_;
  size_t chunk_ = SIZE_MAX;
  size_t failAt_ = SIZE_MAX;
  std::optional<uint64_t> claimedSize_;
  size_t position_ = 0;
  int reads_ = 0;
};
