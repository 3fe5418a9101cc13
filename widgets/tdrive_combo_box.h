#pragma once

#include <string>
#include <vector>

#include "core/text.h"
#include "platform/platform.h"
#include "widgets/drop_down.h"

class TDirectoryListBox;

/// A drive as the drive lists show it: "C:", two spaces and the volume label when it has one.
Text DriveText(const Drive& drive);

/// The drive selector: the drives present, one selected, linked to a folder list that it moves
/// to the selected drive.
class TDriveComboBox : public TDropDown {
 public:
  /// Lists the drives and selects the drive of the process's current directory.
  explicit TDriveComboBox(TForm& owner);

  const std::vector<::Drive>& Drives() const { return drives_; }
  int Count() const override { return static_cast<int>(drives_.size()); }
  /// The drive letter in upper case, a colon, and the volume label if any.
  Text Item(int index) const override;
  int ItemIndex() const override { return itemIndex_; }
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

  void UserSelect(int index) override;

 private:
  std::vector<::Drive> drives_;
  SystemSource source_;
  char drive_ = 0;
  int itemIndex_ = -1;
  TDirectoryListBox* dirList_ = nullptr;
};
