#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include "analysis/mapped_block.h"
#include "analysis/savegame_scan.h"
#include "core/analyser.h"
#include "platform/platform.h"

namespace {

// The whole file in one buffer of its size, read with one request; nothing when the buffer
// cannot be had or the read delivers less.
std::optional<MappedBlock> ReadWhole(InputFile& file) {
  uint64_t size = file.Size();
  if (size > PTRDIFF_MAX) return std::nullopt;
  std::optional<MappedBlock> bytes = MappedBlock::Allocate(size, false);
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
  std::optional<MappedBlock> bytes = ReadWhole(*file);
  file.reset();
  if (!bytes) {
    report.Add("Cannot read file");
    return report;
  }
  SavegameBuffer buffer({bytes->data(), bytes->size()});
  report.Add("Anzahl Erzminen: " + std::to_string(CountOreMines(*this, buffer)));
  return report;
}
