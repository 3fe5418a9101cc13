#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "core/string_list.h"
#include "core/text.h"
#include "window/folder_view.h"

class Dialogs;
class Platform;

/// The analysis context: one per main window. Each operation is a thin member over the function
/// of analysis/, naming/ or location/ that does the work, handed what it uses.
class Analyser {
 public:
  /// The context of the window form, which may be null, over platform, asking through dialogs.
  Analyser(FolderView* form, Platform& platform, Dialogs& dialogs)
      : form(form), platform_(platform), dialogs_(dialogs) {}

  Text captionSuffix;
  Text nameTableDir;
  FolderView* form;
  Text folderPrefix;

  /// One report line for folderPrefix + fileName: the ore-mine count or why it cannot be read.
  TStringList AnalyseSavegame(const Text& fileName) const;
  /// Adds the ore mines of the island whose tag begins at tag in file to total.
  void CountIslandMines(std::span<const uint8_t> file, size_t tag, int64_t& total) const;

  /// The name the name table in nameTableDir gives the savegame fileName, or fileName itself.
  Text SavegameDisplayName(const Text& fileName) const;

  /// The game's installation folder, or empty; may ask the user and may raise EPlatformError.
  Text FindInstallDir() const;
  /// The installation folder's savegame folder when it exists, or empty.
  Text FindSavegameDir() const;
  /// The savegames of the game's savegame folder.
  TStringList ListDefaultSavegames();
  /// Shows folder in the window, sets folderPrefix and nameTableDir and returns the folder's
  /// savegames, sorted.
  TStringList ListSavegames(const Text& folder);

 private:
  Platform& platform_;
  Dialogs& dialogs_;
};
