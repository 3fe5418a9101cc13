#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "analysis/savegame_scan.h"
#include "core/analyser.h"
#include "platform/platform.h"

namespace {

struct FileBytes {
  std::unique_ptr<uint8_t[]> data;
  size_t size;
};

// The whole file in one buffer of its size, read with one request; nothing when the buffer
// cannot be had or the read delivers less.
std::optional<FileBytes> ReadWhole(InputFile& file) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return std::nullopt;
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
  if (!data) return std::nullopt;
  int64_t read = file.Read(data.get(), size);
  if (read < 0 || static_cast<uint64_t>(read) != size) return std::nullopt;
  return FileBytes{std::move(data), size};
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
  SavegameBuffer buffer({bytes->data.get(), bytes->size});
  report.Add("Anzahl Erzminen: " + std::to_string(CountOreMines(*this, buffer)));
  return report;
}
