#include "window/analyser.h"

#include "analysis/analyse_savegame.h"
#include "location/install_dir.h"
#include "location/savegame_list.h"
#include "naming/display_name.h"
#include "platform/platform.h"

TStringList Analyser::AnalyseSavegame(const Text& fileName) const {
  TStringList report;
  report.Add(::AnalyseSavegame(platform_, folderPrefix, fileName).line);
  return report;
}

void Analyser::CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total) const {
  ::CountIslandMines(file, tag, total);
}

Text Analyser::SavegameDisplayName(const Text& fileName) const {
  return ::SavegameDisplayName(platform_, nameTableDir, fileName);
}

Text Analyser::FindInstallDir() const { return ::FindInstallDir(platform_, dialogs_); }

Text Analyser::FindSavegameDir() const { return ::FindSavegameDir(platform_, dialogs_); }

TStringList Analyser::ListDefaultSavegames() { return ListSavegames(FindSavegameDir()); }

// The window may refresh itself inside ShowFolder, listing the folder through this same
// Analyser; the fields written after it are the ones that stay.
TStringList Analyser::ListSavegames(const Text& folder) {
  if (form) form->ShowFolder(folder);
  SavegameListing listing = ::ListSavegames(platform_, folder);
  folderPrefix = listing.folderPrefix;
  nameTableDir = listing.nameTableDir;
  return std::move(listing.names);
}
