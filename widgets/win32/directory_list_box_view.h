#pragma once

#include "widgets/win32/control_view.h"

class TDirectoryListBox;

/// Shows a TDirectoryListBox as an owner-drawn LISTBOX: each folder indented by its depth behind
/// an open or closed folder icon. A double-click or Enter opens the highlighted folder; a single
/// click only moves the highlight.
class DirectoryListBoxView : public ControlView {
 public:
  DirectoryListBoxView(TDirectoryListBox& list, HWND parent, int id);
  ~DirectoryListBoxView() override;

  void Place(const ViewFonts& fonts) override;
  void Command(int code) override;
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  bool Filter(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 private:
  void Mirror();
  void OpenHighlighted();
  /// How far every row moves left so that the current folder shows in a list width wide.
  int Pan(HDC dc, int width) const;

  TDirectoryListBox& list_;
};
