#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "core/text.h"

class Platform;

/// A folder in the folder dialog's tree: a drive at the top, or a subfolder below one.
struct TFolderNode {
  /// What the tree shows: "C:" and the drive's description, or the folder's name.
  Text text;
  /// The full Windows path; a drive's root ends in a backslash, no other folder does.
  Text path;
  /// The node above; -1 for a drive.
  int parent;
  /// The nodes below in the folder list's order, listed when the node is first expanded.
  std::vector<int> children;
  /// Whether the subfolders have been listed.
  bool listed = false;
  /// Whether the tree shows the subfolders.
  bool expanded = false;
};

/// A key as the folder dialog's tree takes it.
enum class TreeKey { Up, Down, Left, Right, PageUp, PageDown, Home, End, Letter };

/// The folder dialog: a prompt above a tree of the drives and their folders, listed as the user
/// opens them. The user confirms a selected folder that exists, or cancels.
class TFolderDialog {
 public:
  /// Lists platform's drives; nothing is selected.
  TFolderDialog(Platform& platform, Text prompt);
  TFolderDialog(const TFolderDialog&) = delete;
  TFolderDialog& operator=(const TFolderDialog&) = delete;

  const Text& Prompt() const { return prompt_; }
  /// Every node listed so far; an index into it names a node, and stays valid.
  const std::vector<TFolderNode>& Nodes() const { return nodes_; }
  /// The drives' nodes, in letter order.
  const std::vector<int>& Drives() const { return drives_; }
  /// Whether node may hold subfolders: not listed yet, or listed with some.
  bool MayHaveChildren(int node) const;
  /// The selected node; -1 for none.
  int Selected() const { return selected_; }
  /// Whether OK may be pressed: a selected folder that exists.
  bool CanConfirm() const;
  /// The nodes the tree shows, from the top: each drive, and below each expanded node its
  /// subfolders.
  std::vector<int> ShownNodes() const;
  /// Whether the user has confirmed or cancelled.
  bool Closed() const { return closed_; }
  /// The confirmed folder's path; nullopt while open and after a cancel.
  const std::optional<Text>& Result() const { return result_; }

  /// User action: selects node, -1 for none.
  void Select(int node);
  /// User action: shows node's subfolders, listing them the first time.
  void Expand(int node);
  /// User action: hides node's subfolders.
  void Collapse(int node);
  /// User action: key on the tree, as Windows' tree takes it. It starts from the selected node,
  /// or from the first node when none is selected, where the tree shows its caret, and selects
  /// what it reaches: Up, Down, Home and End move through the nodes shown, the page keys page
  /// nodes at a time; Left collapses an expanded node, else goes to its parent; Right expands a
  /// collapsed node, else goes to its first subfolder; a letter goes to the next node shown whose
  /// text begins with it in either case, wrapping round.
  void Key(TreeKey key, char letter = 0, int page = 1);
  /// User action: OK; closes with the selected folder when CanConfirm, else does nothing.
  void Confirm();
  /// User action: Cancel, Escape or closing the dialog; closes without a folder.
  void Cancel();

  /// The view's hook, called after every change of what the dialog shows.
  std::function<void()> ViewChanged;

 private:
  bool Valid(int node) const { return node >= 0 && node < static_cast<int>(nodes_.size()); }
  bool Shown(int node) const;
  bool Open(int node) const;
  void ListChildren(int node);
  void Changed() const;

  Platform& platform_;
  Text prompt_;
  std::vector<TFolderNode> nodes_;
  std::vector<int> drives_;
  int selected_ = -1;
  bool closed_ = false;
  std::optional<Text> result_;
};
