#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

/// A block of memory sized after a savegame. A big one is mapped; on Linux on 2 MiB boundaries
/// and asked for huge pages: filling it then faults in one page for each 2 MiB instead of one
/// for each 4 KiB, which on a virtual machine costs far more than the scan. Populating the pages
/// up front would make every call pay for them again, where the heap hands a freed block on.
class MappedBlock {
 public:
  /// A block of size bytes, all zero if zeroed is set; nothing when it cannot be had.
  static std::optional<MappedBlock> Allocate(size_t size, bool zeroed);
  MappedBlock(MappedBlock&& other) noexcept;
  MappedBlock& operator=(MappedBlock&&) = delete;
  ~MappedBlock();

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  MappedBlock() = default;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* mapping_ = nullptr;
  size_t mapped_ = 0;
};
