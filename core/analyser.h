#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/string_list.h"
#include "core/text.h"

struct SavegameBuffer;

/// What the analysis needs of the main window: the one call that goes upward.
class FolderView {
 public:
  /// Moves the window's folder list and drive selector to folder when it exists.
  virtual void ShowFolder(const Text& folder) = 0;

 protected:
  ~FolderView() = default;
};

/// The analysis context: one per main window. Its operations live in analysis/, naming/ and
/// location/; each library defines its own.
class Analyser {
 public:
  explicit Analyser(FolderView* form) : form(form) {}

  Text captionSuffix;
  Text nameTableDir;
  FolderView* form;
  Text folderPrefix;

  // analysis/
  /// One report line for folderPrefix + fileName: the ore-mine count or why it cannot be read.
  TStringList AnalyseSavegame(const Text& fileName) const;
  /// Adds the ore mines of the island whose tag starts at tag in file to total; defined inline
  /// in analysis/insel.h, which a caller includes.
  inline void CountIslandMines(SavegameBuffer& file, size_t tag, int64_t& total) const;

  // naming/
  /// The name the name table gives the savegame fileName, or fileName itself.
  Text SavegameDisplayName(const Text& fileName) const;

  // location/
  /// The game's installation folder, or empty; may ask the user and may raise EPlatformError.
  Text FindInstallDir() const;
  /// The installation folder's savegame folder when it exists, or empty.
  Text FindSavegameDir() const;
  /// The savegames of the game's savegame folder.
  TStringList ListDefaultSavegames();
  /// Shows folder in the window, sets folderPrefix and returns the folder's savegames, sorted.
  TStringList ListSavegames(const Text& folder);
};
