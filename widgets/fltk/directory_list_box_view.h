#pragma once

#include <FL/Fl_Hold_Browser.H>

class TDirectoryListBox;

/// Shows a TDirectoryListBox: one line per folder with a folder icon that carries the
/// indentation. A double-click or Enter opens the highlighted folder; a single click only moves
/// the highlight.
class DirectoryListBoxView : public Fl_Hold_Browser {
 public:
  explicit DirectoryListBoxView(TDirectoryListBox& list);
  ~DirectoryListBoxView() override;

  int handle(int event) override;

 private:
  void Mirror();
  /// Pans the list across so that line, the current folder's, shows when rows fit in height.
  void ShowCurrentAcross(int line, int rows);
  void OpenHighlighted();

  TDirectoryListBox& list_;
  bool openOnRelease_ = false;
};
