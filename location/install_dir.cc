// Finding the game: the registry names its folder, an "anno1602" folder below it is the fallback,
// and the user is asked last.
#include "location/install_dir.h"

#include "platform/platform.h"

static const char kSavegameFolder[] = "\\savegame";
static const char kFallbackFolder[] = "\\anno1602";
static const char kPrompt[] = "Please select your 1602 installation directory:";

static bool HasSavegameFolder(Platform& platform, const Text& folder) {
  return platform.DirectoryExists(folder + kSavegameFolder);
}

Text FindInstallDir(Platform& platform) {
  if (std::optional<Text> candidate = platform.ReadRegistryString(kGameKey, kInstallDirValue)) {
    // Windows-1252 has no double-byte characters, so a final backslash is always a separator.
    if (EndsWith(*candidate, "\\")) candidate->pop_back();
    if (!candidate->empty() && HasSavegameFolder(platform, *candidate)) return *candidate;
    *candidate += kFallbackFolder;
    if (HasSavegameFolder(platform, *candidate)) return *candidate;
  }
  std::optional<Text> chosen = platform.dialogs().BrowseForFolder(kPrompt);
  if (chosen && platform.DirectoryExists(*chosen)) return *chosen;
  platform.dialogs().ShowMessage(kInstallDirNotFound);
  return Text();
}

Text FindSavegameDir(Platform& platform) {
  Text folder = FindInstallDir(platform) + kSavegameFolder;
  return platform.DirectoryExists(folder) ? folder : Text();
}
