/*
 * Keeps a folder list in step with the process's current directory and a linked drive selector.
 * SetDirectory and SetDrive both end in Enter, which changes the current directory, reads it back,
 * rebuilds the entries and raises OnChange. For a folder on another drive, SetDirectory moves the
 * selector first; the selector calls back into SetDrive, which settingDirectory_ holds off.
 */
#include "widgets/tdirectory_list_box.h"

#include <algorithm>

#include "core/file_name.h"
#include "platform/platform.h"
#include "widgets/sorted_subfolders.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"

static char LetterOfDrivePath(const Text& path) {
  return path.size() >= 2 && path[1] == ':' ? FileNameUpper(path[0]) : 0;
}

char DriveLetterOf(const Text& path, const Text& currentDir) {
  // \Games lies on the drive of currentDir, while \\server\share names no drive and gives 0.
  bool onCurrentDrive = !path.empty() && path[0] == '\\' && !path.starts_with("\\\\");
  return LetterOfDrivePath(onCurrentDrive ? currentDir : path);
}

TDirectoryListBox::TDirectoryListBox(TForm& owner)
    : TControl(owner), directory_(platform().CurrentDir()) {
  owner.Controls.emplace_back(this);
  BuildEntries();
}

char TDirectoryListBox::Drive() const { return LetterOfDrivePath(directory_); }

void TDirectoryListBox::SetDirectory(const Text& path) {
  if (path.empty() || SameFileName(path, directory_)) return;
  char drive = DriveLetterOf(path, platform().CurrentDir());
  if (drive != Drive()) {
    settingDirectory_ = true;
    try {
      if (DriveCombo) DriveCombo->SetDrive(drive);
    } catch (...) {
      // Left set, the flag would make SetDrive ignore every later pick in the selector.
      settingDirectory_ = false;
      throw;
    }
    settingDirectory_ = false;
  }
  Enter(path);
}

void TDirectoryListBox::SetDrive(char letter) {
  letter = FileNameUpper(letter);
  // While a folder is being set, the drive selector merely follows it: the folder itself is
  // entered next, so the drive's own folder is neither entered nor shown.
  if (letter == 0 || letter == Drive() || settingDirectory_) return;
  Enter(platform().DriveFolder(letter));
}

void TDirectoryListBox::UserOpen(int index) {
  HandleUserAction([this, index] {
    if (index >= 0 && index < static_cast<int>(entries_.size()))
      SetDirectory(entries_[static_cast<size_t>(index)].path);
  });
}

void TDirectoryListBox::Enter(const Text& folder) {
  // Throws before directory_ or the entries change, so a failed move leaves the list as it was.
  if (!platform().SetCurrentDir(folder))
    throw EPlatformError("Cannot enter the folder " + folder + ".");
  directory_ = platform().CurrentDir();
  BuildEntries();
  if (OnChange) OnChange();
}

void TDirectoryListBox::BuildEntries() {
  entries_.clear();
  if (Drive() != 0 && directory_.size() >= 3 && directory_[2] == '\\') {
    entries_.push_back({directory_.substr(0, 3), directory_.substr(0, 3), 0, true});
    // C:\Games\Anno gives Games at level 1 with path C:\Games, then Anno at level 2 with the whole
    // path; min turns "no further backslash" into the end of the text.
    for (size_t start = 3; start < directory_.size();) {
      size_t end = std::min(directory_.find('\\', start), directory_.size());
      if (end > start) {
        int level = static_cast<int>(entries_.size());
        entries_.push_back(
            {directory_.substr(start, end - start), directory_.substr(0, end), level, true});
      }
      start = end + 1;
    }
  } else {
    entries_.push_back({directory_, directory_, 0, true});
  }
  // Taken before the subfolders are added, so it names the last folder of the chain, the current
  // one.
  itemIndex_ = static_cast<int>(entries_.size()) - 1;

  std::vector<Text> subfolders = SortedSubfolders(platform(), directory_);
  Text prefix = directory_.ends_with('\\') ? directory_ : directory_ + '\\';
  int level = static_cast<int>(entries_.size());
  for (const Text& name : subfolders) entries_.push_back({name, prefix + name, level, false});
  Changed();
}
