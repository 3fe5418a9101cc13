#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

/// A copy of some bytes that touches a page the process may not read, on one side, so that
/// any read past that end faults.
class GuardedBytes {
 public:
  enum class Side { kBefore, kAfter };

  GuardedBytes(const std::string& bytes, Side side);
  ~GuardedBytes();
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  size_t size_;
  size_t mapped_ = 0;
  uint8_t* mapping_ = nullptr;
  uint8_t* data_ = nullptr;
};
