// Holds the ore-mine count of arbitrary bytes against the literal walk: with every instruction
// set, with the run index built at once, as needed and never, and through the report line.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/analyse_savegame.h"
#include "analysis/reference_walk.h"
#include "analysis/savegame_scan.h"
#include "platform/testing/fake_platform.h"
#include "platform/testing/scripted_dialogs.h"

namespace {

int64_t Counted(std::span<const uint8_t> file, Simd simd, int indexing) {
  SavegameBuffer buffer(file, KernelsFor(simd));
  if (indexing == 1) buffer.recordsBeforeIndex = buffer.shortRun = 0;
  if (indexing == 2) buffer.recordsBeforeIndex = UINT64_MAX;
  return CountOreMinesWith(buffer);
}

Text ReportLine(const uint8_t* data, size_t size) {
  ScriptedDialogs dialogs;
  FakePlatform platform(dialogs);
  ScopedPlatform scoped(platform);
  platform.AddFile("C:\\fuzz.gam", std::string(reinterpret_cast<const char*>(data), size));
  return AnalyseSavegame(platform, "C:\\", "fuzz.gam").line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<Simd> kSupported = SupportedSimd();
  std::span<const uint8_t> file(data, size);
  int64_t literal = ReferenceOreMines(file);
  for (Simd simd : kSupported)
    for (int indexing = 0; indexing < 3; ++indexing)
      if (Counted(file, simd, indexing) != literal) std::abort();
  if (ReportLine(data, size) != "Anzahl Erzminen: " + std::to_string(literal)) std::abort();
  return 0;
}
