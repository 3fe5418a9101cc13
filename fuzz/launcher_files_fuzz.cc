// Arbitrary bytes as each launcher file of a home: Steam's library list, a Lutris game's YAML
// and a Heroic game configuration. A text that reads must read the same again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/linux/launcher_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  if (SteamLibraryFolders(text) != SteamLibraryFolders(text)) std::abort();
  if (LutrisGamePrefix(text) != LutrisGamePrefix(text)) std::abort();
  if (HeroicWinePrefixes(text) != HeroicWinePrefixes(text)) std::abort();
  return 0;
}
