/*
 * Fills the main window from a folder's savegames: the Analyser lists and reads them, and
 * ShowSavegames puts the list, one entry's name and its report into the controls. Listing can call
 * back through ShowFolder, which moves the folder list. The change handler of that list then fills
 * the window inside the outer call, and the outer call fills it again last.
 */
#include "window/tform1.h"

#include "platform/platform.h"
#include "widgets/tapplication.h"

TForm1* Form1 = nullptr;

static const Text kTitle = "Brannoc's Tarnoquell";
static const Text kTitleBeforeSuffix = "Brannoc's Tarnoquell f\xFCr ";
static const Text kPreferredSavegame = "lastgame.gam";

TForm1::TForm1(TApplication& owner)
    : TForm(owner),
      ComboBox1(*this),
      Memo1(*this),
      DirectoryListBox1(*this),
      DriveComboBox1(*this),
      Button1(*this),
      SavegameName(*this) {
  Layout();
  analyser = std::make_unique<Analyser>(this, owner.platform(), owner.dialogs());
  DriveComboBox1.SetDirList(&DirectoryListBox1);
}

void TForm1::Layout() {
  SetCaption("Form1");
  Left = 343;
  Top = 112;
  // The design's outer size of 466 by 243 less a classic sizable frame and caption.
  ClientWidth = 458;
  ClientHeight = 216;
  OnActivate = [this] { FormActivate(); };

  SavegameName.SetBounds(48, 48, 96, 13);
  SavegameName.FontBold = true;
  SavegameName.SetCaption("Savegame Name");

  ComboBox1.SetBounds(48, 16, 185, 21);
  ComboBox1.FontBold = true;
  ComboBox1.TabOrder = 0;
  ComboBox1.OnChange = [this] { ComboBox1Change(); };

  Memo1.SetBounds(48, 72, 185, 97);
  Memo1.TabOrder = 1;

  DirectoryListBox1.SetBounds(264, 16, 145, 121);
  DirectoryListBox1.ItemHeight = 16;
  DirectoryListBox1.TabOrder = 2;
  DirectoryListBox1.OnChange = [this] { DirectoryListBox1Change(); };

  DriveComboBox1.SetBounds(264, 150, 145, 19);
  DriveComboBox1.TabOrder = 3;

  Button1.SetBounds(185, 184, 89, 25);
  Button1.Caption = "Close";
  Button1.TabOrder = 4;
  Button1.OnClick = [this] { Button1Click(); };
}

void TForm1::FormActivate() {
  // Set before the listing, which can open the folder dialog or throw a platform error; the title
  // is in place by then.
  SetCaption(kTitle);
  ShowSavegames(analyser->ListDefaultSavegames());
}

void TForm1::ShowSavegames(TStringList list) {
  if (!analyser->captionSuffix.empty()) SetCaption(kTitleBeforeSuffix + analyser->captionSuffix);
  TStringList fallback;
  fallback.Add("Kein Savegame von velmoras Wettbewerb in diesem Verzeichnis gefunden.");
  fallback.Add("");
  fallback.Add("No savegame of velmora's competition found in this folder.");
  // An empty list changes the memo alone. The drop-down list and the label keep what they had,
  // which is why DirectoryListBox1Change clears them before it lists.
  if (list.Count() == 0) {
    Memo1.SetLines(fallback);
    return;
  }
  ComboBox1.SetItems(list);
  int index = 0;
  // Whatever a failed Find leaves in index, the first entry is taken.
  if (!list.Find(kPreferredSavegame, index)) index = 0;
  ComboBox1.SetItemIndex(index);
  Text fileName = ComboBox1.Item(index);
  SavegameName.SetCaption(analyser->SavegameDisplayName(fileName));
  Memo1.SetLines(analyser->AnalyseSavegame(fileName));
}

void TForm1::ComboBox1Change() {
  Text fileName = ComboBox1.Item(ComboBox1.ItemIndex());
  SavegameName.SetCaption(analyser->SavegameDisplayName(fileName));
  Memo1.SetLines(analyser->AnalyseSavegame(fileName));
}

void TForm1::DirectoryListBox1Change() {
  ComboBox1.SetItemIndex(-1);
  ComboBox1.Clear();
  Memo1.Clear();
  SavegameName.SetCaption("");
  ShowSavegames(analyser->ListSavegames(DirectoryListBox1.Directory()));
}

void TForm1::Button1Click() { Close(); }

void TForm1::ShowFolder(const Text& folder) {
  if (!Application.platform().DirectoryExists(folder)) return;
  // A move to another folder runs DirectoryListBox1Change before this returns; when the list is
  // there already, no refresh runs.
  DirectoryListBox1.SetDirectory(folder);
  // Normally on that drive already; after a drive that could not be entered, this brings the
  // selector back to the folder list's drive.
  DriveComboBox1.SetDrive(DirectoryListBox1.Drive());
}
