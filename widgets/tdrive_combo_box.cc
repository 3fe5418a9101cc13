/*
 * Shows the drives as a drop-down and moves a linked folder list to the selected one. The drives
 * and their source are read once, when the selector is built. SetDrive stores the letter, tells
 * the view and then the list; the list calls SetDrive in turn when a folder on another drive is
 * set, and its own checks end the round trip.
 */
#include "widgets/tdrive_combo_box.h"

#include "core/file_name.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tform.h"

TDriveComboBox::TDriveComboBox(TForm& owner)
    : TDropDown(owner), drives_(platform().Drives()), source_(platform().Source()) {
  owner.Controls.emplace_back(this);
  Text current = platform().CurrentDir();
  drive_ = DriveLetterOf(current, current);
  for (size_t i = 0; i < drives_.size(); ++i)
    if (drives_[i].letter == drive_) itemIndex_ = static_cast<int>(i);
}

Text DriveText(const Drive& drive) {
  Text text = Text(1, drive.letter) + ":";
  if (!drive.description.empty()) text += "  " + drive.description;
  return text;
}

std::string TDriveComboBox::Hint() const {
  std::string folder = itemIndex_ >= 0 ? drives_[static_cast<size_t>(itemIndex_)].hostFolder : "";
  // Tooltips wrap at spaces: the folders, which seldom hold one, go on lines of their own.
  std::string source = source_.what.empty() ? "" : source_.what + ":\n" + source_.where;
  // What may have hidden the game's registry entry comes last, below what is certain.
  for (const UnreadableFile& registry : source_.unreadable)
    source += "\nThe registry cannot be read (" + registry.why + "):\n" + registry.path;
  if (!source_.cutShort.empty()) source += "\n" + source_.cutShort;
  // The line break is added only when both parts have text.
  if (folder.empty() || source.empty()) return folder + source;
  return folder + "\n" + source;
}

Text TDriveComboBox::Item(int index) const {
  return DriveText(drives_.at(static_cast<size_t>(index)));
}

void TDriveComboBox::SetDrive(char letter) {
  letter = FileNameUpper(letter);
  if (itemIndex_ >= 0 && drives_[static_cast<size_t>(itemIndex_)].letter == letter) return;
  drive_ = letter;
  if (letter == 0) itemIndex_ = -1;
  for (size_t i = 0; i < drives_.size(); ++i)
    if (drives_[i].letter == letter) itemIndex_ = static_cast<int>(i);
  // The view is told before the list moves, because the list may throw; the selector then already
  // shows the new drive.
  Changed();
  if (dirList_) dirList_->SetDrive(letter);
}

void TDriveComboBox::SetDirList(TDirectoryListBox* list) {
  // Without this the former list would go on moving this selector.
  if (dirList_) dirList_->DriveCombo = nullptr;
  dirList_ = list;
  if (dirList_) dirList_->DriveCombo = this;
}

void TDriveComboBox::UserSelect(int index) {
  HandleUserAction([this, index] {
    if (index >= 0 && index < static_cast<int>(drives_.size()))
      SetDrive(drives_[static_cast<size_t>(index)].letter);
  });
}
