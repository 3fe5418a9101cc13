/*
 * Models a dialog that shows a tree of drives and folders and yields one chosen path. The nodes
 * sit in one vector and name each other by index; they are appended and not removed, so an index
 * stays valid as the tree grows. Expand lists subfolders on first use, ShownNodes flattens the
 * expanded parts into display order, and Key moves within that order before calling Select, Expand
 * or Collapse. Confirm and Cancel set closed_, after which user actions change nothing.
 */
#include "widgets/tfolder_dialog.h"

#include <algorithm>

#include "core/file_name.h"
#include "platform/platform.h"
#include "widgets/sorted_subfolders.h"
#include "widgets/tdrive_combo_box.h"

TFolderDialog::TFolderDialog(Platform& platform, Text prompt)
    : platform_(platform), prompt_(std::move(prompt)) {
  for (const Drive& drive : platform_.Drives()) {
    drives_.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back({DriveText(drive), Text{drive.letter, ':', '\\'}, -1, {}});
  }
}

bool TFolderDialog::MayHaveChildren(int node) const {
  // A node not yet listed counts as having children, so the view can offer to open it without
  // reading the folder.
  return Valid(node) && (!nodes_[node].listed || !nodes_[node].children.empty());
}

bool TFolderDialog::CanConfirm() const {
  // Asks the platform at each call, so a folder that has gone since it was listed cannot be
  // confirmed.
  return Valid(selected_) && platform_.DirectoryExists(nodes_[selected_].path);
}

void TFolderDialog::Select(int node) {
  if (closed_ || !(node == -1 || Valid(node)) || node == selected_) return;
  selected_ = node;
  Changed();
}

void TFolderDialog::Expand(int node) {
  if (closed_ || !Valid(node) || nodes_[node].expanded) return;
  if (!nodes_[node].listed) ListChildren(node);
  nodes_[node].expanded = true;
  Changed();
}

void TFolderDialog::Collapse(int node) {
  if (closed_ || !Valid(node) || !nodes_[node].expanded) return;
  nodes_[node].expanded = false;
  Changed();
}

std::vector<int> TFolderDialog::ShownNodes() const {
  std::vector<int> shown;
  // Depth first, each node's subfolders after it; the stack holds them in reverse.
  std::vector<int> pending(drives_.rbegin(), drives_.rend());
  // With C: and D: the stack starts as D:, C:. C: is popped first, and its subfolders go on top,
  // so they come out before D:.
  while (!pending.empty()) {
    int node = pending.back();
    pending.pop_back();
    shown.push_back(node);
    if (nodes_[node].expanded)
      pending.insert(pending.end(), nodes_[node].children.rbegin(), nodes_[node].children.rend());
  }
  return shown;
}

bool TFolderDialog::Shown(int node) const {
  // Only the nodes above count; the node itself may be collapsed.
  for (int above = nodes_[node].parent; above >= 0; above = nodes_[above].parent)
    if (!nodes_[above].expanded) return false;
  return true;
}

// Expanded with subfolders to show: an expanded node that turned out empty looks closed.
bool TFolderDialog::Open(int node) const {
  return nodes_[node].expanded && !nodes_[node].children.empty();
}

void TFolderDialog::Key(TreeKey key, char letter, int page) {
  if (closed_) return;
  std::vector<int> shown = ShownNodes();
  if (shown.empty()) return;
  // A node hidden by a collapse above it counts as the node that hides it.
  int caret = Valid(selected_) ? selected_ : shown.front();
  while (!Shown(caret)) caret = nodes_[caret].parent;
  int count = static_cast<int>(shown.size());
  // The caret was moved up to a shown node, so the search finds it and at is a valid index.
  int at = static_cast<int>(std::find(shown.begin(), shown.end(), caret) - shown.begin());
  int target = caret;
  // A page of 0 would keep the caret in place, and a negative one would move it the wrong way.
  page = std::max(page, 1);
  switch (key) {
    case TreeKey::Up:
      target = shown[std::max(at - 1, 0)];
      break;
    case TreeKey::Down:
      target = shown[std::min(at + 1, count - 1)];
      break;
    case TreeKey::PageUp:
      target = shown[std::max(at - page, 0)];
      break;
    case TreeKey::PageDown:
      target = shown[std::min(at + page, count - 1)];
      break;
    case TreeKey::Home:
      target = shown.front();
      break;
    case TreeKey::End:
      target = shown.back();
      break;
    case TreeKey::Left:
      if (!Open(caret) && nodes_[caret].parent >= 0) target = nodes_[caret].parent;
      break;
    case TreeKey::Right:
      if (Open(caret)) target = nodes_[caret].children.front();
      break;
    case TreeKey::Letter:
      // Begins after the caret and ends on it: with 4 nodes shown and at 2, the order is 3, 0, 1,
      // 2.
      for (int step = 1; step <= count; ++step) {
        int node = shown[static_cast<size_t>((at + step) % count)];
        const Text& text = nodes_[node].text;
        if (!text.empty() && FileNameUpper(text[0]) == FileNameUpper(letter)) {
          target = node;
          break;
        }
      }
      break;
  }
  // Select leaves the expanded state alone, so the tests below still see the caret as it was, and
  // Left or Right either moves or folds. If nothing was selected, this first selects the caret.
  Select(target);
  if (key == TreeKey::Left && Open(caret)) Collapse(caret);
  if (key == TreeKey::Right && !Open(caret) && MayHaveChildren(caret)) Expand(caret);
}

void TFolderDialog::Confirm() {
  if (closed_ || !CanConfirm()) return;
  closed_ = true;
  result_ = nodes_[selected_].path;
  // Told last, so the hook finds Closed and Result already set.
  Changed();
}

void TFolderDialog::Cancel() {
  if (closed_) return;
  closed_ = true;
  Changed();
}

// A drive without a medium, or a folder that went away, lists no subfolders: the node merely
// loses its expander, as in the shell's tree.
void TFolderDialog::ListChildren(int node) {
  // A copy, because the loop appends to nodes_ and may move its nodes, which would leave a
  // reference dangling; the children are gathered apart for the same reason.
  Text path = nodes_[node].path;
  Text prefix = path.ends_with('\\') ? path : path + '\\';
  std::vector<int> children;
  for (const Text& name : SortedSubfolders(platform_, path)) {
    children.push_back(static_cast<int>(nodes_.size()));
    nodes_.push_back({name, prefix + name, node, {}});
  }
  nodes_[node].children = std::move(children);
  nodes_[node].listed = true;
}

void TFolderDialog::Changed() const {
  if (ViewChanged) ViewChanged();
}
