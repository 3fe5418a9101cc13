#pragma once

#include <functional>
#include <vector>

#include "core/text.h"
#include "widgets/tcontrol.h"

class TDriveComboBox;

/// An entry of the folder list: a folder of the chain from the root, or a subfolder.
struct TFolderEntry {
  Text name;
  Text path;
  /// Depth below the drive's root: the root is 0.
  int level;
  /// Whether the folder lies on the chain to the current folder, drawn as an open folder.
  bool open;
};

/// The folder list: the chain from the drive's root to the current folder, then the current
/// folder's subfolders. Its current folder is the process's current directory.
class TDirectoryListBox : public TControl {
 public:
  /// Takes the process's current directory without raising anything.
  explicit TDirectoryListBox(TForm& owner);

  const Text& Directory() const { return directory_; }
  /// Enters path: the linked drive selector first when the drive differs, then the process's
  /// current directory, the entries and OnChange, all before returning. Nothing happens for an
  /// empty path or the folder already held. Raises EPlatformError when path cannot be entered.
  void SetDirectory(const Text& path);
  /// The current folder's drive letter in upper case; 0 for a path without one.
  char Drive() const;
  /// Moves to the folder the bare drive letter stands for, unless already on that drive.
  /// Called by the linked drive selector.
  void SetDrive(char letter);

  const std::vector<TFolderEntry>& Entries() const { return entries_; }
  /// The current folder's entry, the one highlighted after every move.
  int ItemIndex() const { return itemIndex_; }

  /// User action: the user opened the entry at index by double-click or Enter.
  void UserOpen(int index);

  int ItemHeight = 16;
  /// The drive selector linked to this list; set by TDriveComboBox::SetDirList.
  TDriveComboBox* DriveCombo = nullptr;
  std::function<void()> OnChange;

 private:
  void Enter(const Text& folder);
  void BuildEntries();

  Text directory_;
  std::vector<TFolderEntry> entries_;
  int itemIndex_ = -1;
  // While set, a drive change only takes the drive's folder: the folder being set follows.
  bool settingDirectory_ = false;
};

/// The upper-case drive letter of path; the drive of currentDir for a path that starts with a
/// backslash; 0 for a path that names no drive.
char DriveLetterOf(const Text& path, const Text& currentDir);
