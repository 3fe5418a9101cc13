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

// One block of a file's size. A big one is mapped with its pages present at once: faulting them
// in one by one while the read fills them costs more than scanning them.
class FileBytes {
 public:
  static std::optional<FileBytes> Allocate(size_t size) {
    FileBytes bytes;
    bytes.size_ = size;
    if (size < kMappedFrom) {
      bytes.data_ = new (std::nothrow) uint8_t[size];
    } else {
      void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
      bytes.data_ = block == MAP_FAILED ? nullptr : static_cast<uint8_t*>(block);
    }
    if (!bytes.data_) return std::nullopt;
    return bytes;
  }
  FileBytes(FileBytes&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(other.size_) {}
  FileBytes& operator=(FileBytes&&) = delete;
  ~FileBytes() {
    if (data_ && size_ < kMappedFrom) delete[] data_;
    if (data_ && size_ >= kMappedFrom) munmap(data_, size_);
  }

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  FileBytes() = default;
  static constexpr size_t kMappedFrom = 256 * 1024;
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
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
