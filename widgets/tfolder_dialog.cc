#include "widgets/tfolder_dialog.h"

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
  return Valid(node) && (!nodes_[node].listed || !nodes_[node].children.empty());
}

bool TFolderDialog::CanConfirm() const {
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

void TFolderDialog::Confirm() {
  if (closed_ || !CanConfirm()) return;
  closed_ = true;
  result_ = nodes_[selected_].path;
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
