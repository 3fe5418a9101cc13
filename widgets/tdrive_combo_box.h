#pragma once

#include <string>
#include <vector>

#include "core/text.h"
#include "platform/platform.h"
#include "widgets/tcombo_box.h"
#include "widgets/tcontrol.h"

class TDirectoryListBox;

/// A drive as the drive lists show it: "C:", two spaces and the volume label when it has one.
Text DriveText(const Drive& drive);

/// The drive selector: the drives present, one selected, linked to a folder list that it moves
/// to the selected drive.
class TDriveComboBox : public TControl {
 public:
  /// Lists the drives and selects the drive of the process's current directory.
  explicit TDriveComboBox(TForm& owner);

  const std::vector<::Drive>& Drives() const { return drives_; }
  /// The entry's text: the drive letter in upper case, a colon, and the volume label if any.
  Text ItemText(int index) const;
  /// Every entry's text, in the order of Drives().
  std::vector<Text> Items() const;
  /// The selected entry, -1 when none is.
  int ItemIndex() const { return itemIndex_; }
  /// The selected drive letter; 0 for none.
  char Drive() const { return drive_; }
  /// What a hint over the selector tells, in the host's text: where the selected drive lies on
  /// the host, and where the drives come from; empty when there is nothing to tell.
  std::string Hint() const;
  /// Takes letter and moves the linked folder list to that drive. Nothing happens when the
  /// selected entry is of that letter already. Raises EPlatformError when the drive cannot be
  /// entered; the selector then shows the new drive and the folder list keeps its folder.
  void SetDrive(char letter);
  /// Links the folder list both ways; moves nothing.
  void SetDirList(TDirectoryListBox* list);

  /// User action: the user picked the entry at index.
  void UserSelect(int index);
  /// User action: the user pressed key, typing letter for ListKey::Letter, in the closed list.
  void UserKey(ListKey key, char letter = 0);

 private:
  std::vector<::Drive> drives_;
  SystemSource source_;
  char drive_ = 0;
  int itemIndex_ = -1;
  TDirectoryListBox* dirList_ = nullptr;
};
