// Finding the game: the registry names its folder, an "anno1602" folder below it is the fallback,
// and the user is asked last.
#include "core/analyser.h"
#include "platform/platform.h"

static const char kGameKey[] = "Software\\ANNO1602";
static const char kInstallDirValue[] = "INSTALL_DIR";
static const char kSavegameFolder[] = "\\savegame";
static const char kFallbackFolder[] = "\\anno1602";
static const char kPrompt[] = "Please select your 1602 installation directory:";
static const char kNotFound[] = "Cannot find your 1602 installation directory";

static bool HasSavegameFolder(const Text& folder) {
  return ThePlatform().DirectoryExists(folder + kSavegameFolder);
}

Text Analyser::FindInstallDir() const {
  Platform& platform = ThePlatform();
  if (std::optional<Text> candidate = platform.ReadRegistryString(kGameKey, kInstallDirValue)) {
    // Windows-1252 has no double-byte characters, so a final backslash is always a separator.
    if (EndsWith(*candidate, "\\")) candidate->pop_back();
    if (!candidate->empty() && HasSavegameFolder(*candidate)) return *candidate;
    *candidate += kFallbackFolder;
    if (HasSavegameFolder(*candidate)) return *candidate;
  }
  std::optional<Text> chosen = platform.dialogs().BrowseForFolder(kPrompt);
  if (chosen && platform.DirectoryExists(*chosen)) return *chosen;
  platform.dialogs().ShowMessage(kNotFound);
  return Text();
}

Text Analyser::FindSavegameDir() const {
  Text folder = FindInstallDir() + kSavegameFolder;
  return ThePlatform().DirectoryExists(folder) ? folder : Text();
}

TStringList Analyser::ListDefaultSavegames() { return ListSavegames(FindSavegameDir()); }
