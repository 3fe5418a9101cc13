#include <sys/mman.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "analysis/savegame_scan.h"
#include "core/analyser.h"
#include "platform/platform.h"

namespace {

// One block of a file's size. A big one is mapped on 2 MiB boundaries and asked for huge
// pages: the read then faults in one page for each 2 MiB instead of one for each 4 KiB, which
// on a virtual machine costs far more than the scan. Populating the pages up front would make
// every call pay for them again, where the heap hands a freed block on.
class FileBytes {
 public:
  static std::optional<FileBytes> Allocate(size_t size) {
    FileBytes bytes;
    bytes.size_ = size;
    if (size < kMappedFrom) {
      bytes.data_ = new (std::nothrow) uint8_t[size];
    } else if (size <= PTRDIFF_MAX - 2 * kHugePage) {
      // Whole huge pages only: the kernel gives none to a part of one.
      size_t pages = (size + kHugePage - 1) & ~(kHugePage - 1);
      bytes.mapped_ = pages + kHugePage;
      void* block =
          mmap(nullptr, bytes.mapped_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (block != MAP_FAILED) {
        bytes.block_ = block;
        uintptr_t start = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
        bytes.data_ = reinterpret_cast<uint8_t*>(start);
        madvise(bytes.data_, pages, MADV_HUGEPAGE);
      }
    }
    if (!bytes.data_) return std::nullopt;
    return bytes;
  }
  FileBytes(FileBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(other.size_),
        block_(other.block_),
        mapped_(other.mapped_) {}
  FileBytes& operator=(FileBytes&&) = delete;
  ~FileBytes() {
    if (data_ && block_) munmap(block_, mapped_);
    if (data_ && !block_) delete[] data_;
  }

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  FileBytes() = default;
  static constexpr size_t kMappedFrom = 256 * 1024;
  static constexpr size_t kHugePage = 2 << 20;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  void* block_ = nullptr;
  size_t mapped_ = 0;
};

// The whole file in one buffer of its size, read with one request; nothing when the buffer
// cannot be had or the read delivers less.
std::optional<FileBytes> ReadWhole(InputFile& file) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return std::nullopt;
  std::optional<FileBytes> bytes = FileBytes::Allocate(size);
  if (!bytes) return std::nullopt;
  int64_t read = file.Read(bytes->data(), size);
  if (read < 0 || static_cast<uint64_t>(read) != size) return std::nullopt;
  return bytes;
}

}  // namespace

TStringList Analyser::AnalyseSavegame(const Text& fileName) const {
  TStringList report;
  std::unique_ptr<InputFile> file = ThePlatform().OpenFile(folderPrefix + fileName);
  if (!file) {
    report.Add("Cannot open file " + fileName);
    return report;
  }
  std::optional<FileBytes> bytes = ReadWhole(*file);
  file.reset();
  if (!bytes) {
    report.Add("Cannot read file");
    return report;
  }
  SavegameBuffer buffer({bytes->data(), bytes->size()});
  report.Add("Anzahl Erzminen: " + std::to_string(CountOreMines(*this, buffer)));
  return report;
}
