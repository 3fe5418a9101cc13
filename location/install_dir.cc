// Finding the game: the registry names its folder, an "anno1602" folder below it is the fallback,
// and the user is asked last.
#include "location/install_dir.h"

#include "core/dialogs.h"
#include "platform/platform.h"

static const char kSavegameFolder[] = "\\savegame";
static const char kFallbackFolder[] = "\\anno1602";
static const char kPrompt[] = "Please select your 1602 installation directory:";

static bool HasSavegameFolder(Platform& platform, const Text& folder) {
  return platform.DirectoryExists(folder + kSavegameFolder);
}

Text FindInstallDir(Platform& platform, Dialogs& dialogs) {
  if (std::optional<Text> candidate = platform.ReadRegistryString(kGameKey, kInstallDirValue)) {
    // Windows-1252 has no double-byte characters, so a final backslash is always a separator.
    if (EndsWith(*candidate, "\\")) candidate->pop_back();
    if (!candidate->empty() && HasSavegameFolder(platform, *candidate)) return *candidate;
    *candidate += kFallbackFolder;
    if (HasSavegameFolder(platform, *candidate)) return *candidate;
  }
  std::optional<Text> chosen = dialogs.BrowseForFolder(kPrompt);
  if (chosen && platform.DirectoryExists(*chosen)) return *chosen;
  dialogs.ShowMessage(kInstallDirNotFound);
  return Text();
}

Text FindSavegameDir(Platform& platform, Dialogs& dialogs) {
  Text folder = FindInstallDir(platform, dialogs) + kSavegameFolder;
  return platform.DirectoryExists(folder) ? folder : Text();
}
