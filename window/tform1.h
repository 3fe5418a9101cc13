#pragma once

#include <memory>

#include "core/string_list.h"
#include "core/text.h"
#include "widgets/tbutton.h"
#include "widgets/tcombo_box.h"
#include "widgets/tdirectory_list_box.h"
#include "widgets/tdrive_combo_box.h"
#include "widgets/tform.h"
#include "widgets/tlabel.h"
#include "widgets/tmemo.h"
#include "window/analyser.h"

class TApplication;

/// The main window: the savegames of a folder, the selected one's name and report, the folder
/// list and the drive selector that choose the folder.
class TForm1 final : public TForm, public FolderView {
 public:
  /// Builds the window from its layout, creates the Analyser and links the drive selector.
  explicit TForm1(TApplication& owner);

  TComboBox ComboBox1;
  TMemo Memo1;
  TDirectoryListBox DirectoryListBox1;
  TDriveComboBox DriveComboBox1;
  TButton Button1;
  TLabel SavegameName;
  std::unique_ptr<Analyser> analyser;

  /// Fills the window from the game's savegame folder, on the window's one activation.
  void FormActivate();
  /// Shows the name and report of the savegame the user selected.
  void ComboBox1Change();
  /// Empties the window and fills it again for the folder list's new folder.
  void DirectoryListBox1Change();
  void Button1Click();

  /// Moves the folder list and the drive selector to folder when it exists.
  void ShowFolder(const Text& folder) override;
  /// Fills the drop-down list, the label and the memo from the savegame names in list.
  void ShowSavegames(TStringList list);

 private:
  void Layout();
};

/// The program's main window, once created.
extern TForm1* Form1;
