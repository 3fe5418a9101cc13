#pragma once

#include <vector>

#include <FL/Fl_Double_Window.H>

#include "core/text.h"

class Fl_Button;
class Fl_Tree;
class Fl_Tree_Item;
class TFolderDialog;

/// Shows a TFolderDialog as a modal window centred on the screen: the prompt above a tree of
/// drives and folders, OK and Cancel. Enter confirms, Escape and the close box cancel.
class FolderDialogView : public Fl_Double_Window {
 public:
  /// The window, titled title, not shown yet.
  FolderDialogView(TFolderDialog& dialog, const Text& title);
  ~FolderDialogView() override;

  /// Shows the window with the keyboard focus and processes events until the user has confirmed
  /// or cancelled; the focus then goes back where it was.
  void Run();
  int handle(int event) override;

  /// The tree's item of a node; null for a node not shown yet.
  Fl_Tree_Item* Item(int node) const;
  /// The tree of drives and folders.
  Fl_Tree& Tree() const { return *tree_; }
  /// The OK button, active while the dialog can be confirmed.
  Fl_Button& OkButton() const { return *ok_; }
  /// The Cancel button.
  Fl_Button& CancelButton() const { return *cancel_; }

 private:
  void AddTree();
  void AddButtons();
  void Mirror();
  void AddNewNodes();
  void MirrorNode(int node);
  void TreeChanged();

  TFolderDialog& dialog_;
  Fl_Tree* tree_;
  Fl_Button* ok_;
  Fl_Button* cancel_;
  // The item of every node shown, by node.
  std::vector<Fl_Tree_Item*> items_;
  // Set while the view itself changes the tree, whose callbacks are then no user action.
  bool mirroring_ = false;
};
