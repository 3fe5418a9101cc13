#include "widgets/fltk/folder_dialog_view.h"

#include <cstdint>
#include <memory>
#include <utility>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Tree.H>
#include <FL/fl_draw.H>

#include "widgets/fltk/icon_image.h"
#include "widgets/fltk/plain_text.h"
#include "widgets/fltk/view_style.h"
#include "widgets/fltk/window_focus.h"
#include "widgets/icons.h"
#include "widgets/tfolder_dialog.h"

namespace {

// The measures at 96 pixels per inch; the views scale them to the screen.
constexpr int kWidth = 306;
constexpr int kHeight = 324;
constexpr int kButtonGap = 8;
constexpr int kPromptHeight = 28;

int ButtonTop() { return Scaled(kHeight) - Scaled(kDialogMargin) - Scaled(kDialogButtonHeight); }

// The tree's expander, FLTK's own icon, at the screen's scale.
Fl_Image* ScaledExpander(Fl_Image* icon, std::unique_ptr<Fl_Image>& scaled) {
  if (!icon || Scaled(icon->w()) == icon->w()) return icon;
  scaled.reset(icon->copy(Scaled(icon->w()), Scaled(icon->h())));
  return scaled.get();
}

// Nodes ride in the items' user data one up, so that the placeholder's null names no node.
void* NodeData(int node) { return reinterpret_cast<void*>(static_cast<intptr_t>(node) + 1); }
int NodeOf(const Fl_Tree_Item* item) {
  return item ? static_cast<int>(reinterpret_cast<intptr_t>(item->user_data())) - 1 : -1;
}

// A node that may hold subfolders gets an unnamed child until it is listed, so that the tree
// draws its expander.
bool HasPlaceholder(const Fl_Tree_Item* item) {
  return item->has_children() && NodeOf(item->child(0)) < 0;
}

// The tree's keys, as Windows' tree takes them.
bool TreeKeyOfEvent(TreeKey& key, char& letter) {
  if (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META)) return false;
  static constexpr std::pair<int, TreeKey> kKeys[] = {
      {FL_Up, TreeKey::Up},       {FL_Down, TreeKey::Down},      {FL_Left, TreeKey::Left},
      {FL_Right, TreeKey::Right}, {FL_Page_Up, TreeKey::PageUp}, {FL_Page_Down, TreeKey::PageDown},
      {FL_Home, TreeKey::Home},   {FL_End, TreeKey::End},
  };
  letter = 0;
  for (const auto& [code, treeKey] : kKeys)
    if (Fl::event_key() == code) {
      key = treeKey;
      return true;
    }
  letter = TypedCharacter();
  key = TreeKey::Letter;
  return letter != 0;
}

// The tree as the shell's: the dialog's model takes the keys, Enter is left to the dialog, where
// it means OK, and a double-click opens or closes an item.
class FolderTree : public Fl_Tree {
 public:
  FolderTree(int x, int y, int w, int h, TFolderDialog& dialog)
      : Fl_Tree(x, y, w, h), dialog_(dialog) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      if (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter) return 0;
      TreeKey key;
      char letter = 0;
      if (TreeKeyOfEvent(key, letter)) {
        dialog_.Key(key, letter, RowsShown());
        return 1;  // also a key that moves nothing: arrows never move the focus off the tree
      }
    }
    int handled = Fl_Tree::handle(event);
    if (event == FL_PUSH && Fl::event_button() == FL_LEFT_MOUSE && Fl::event_clicks() > 0) {
      Fl_Tree_Item* item = find_clicked();
      // The expander opens or closes on every click by itself.
      if (item && !item->event_on_collapse_icon(prefs())) {
        Fl::event_is_click(0);  // a third click starts afresh
        open_toggle(item);
      }
    }
    return handled;
  }

  // Puts the caret on item, and scrolls it into sight as little as it must the next time the
  // tree is drawn, when the items' places are known.
  void Reveal(Fl_Tree_Item* item) {
    set_item_focus(item);
    reveal_ = item;
    redraw();
  }

  void draw() override {
    Fl_Tree::draw();
    Fl_Tree_Item* item = reveal_;
    reveal_ = nullptr;
    if (!item || !item->visible_r()) return;
    int top = y() + Fl::box_dy(box());
    int bottom = y() + h() - (Fl::box_dh(box()) - Fl::box_dy(box()));
    if (item->y() < top)
      show_item_top(item);
    else if (item->y() + item->h() > bottom)
      show_item_bottom(item);
    else
      return;
    Fl_Tree::draw();  // at the new place, before the window shows the first
  }

 private:
  // The rows the tree shows whole: Windows' page.
  int RowsShown() {
    const Fl_Tree_Item* item = first_visible_item();
    int row = item ? item->h() : 0;
    return row > 0 ? (h() - Fl::box_dh(box())) / row : 1;
  }

  TFolderDialog& dialog_;
  Fl_Tree_Item* reveal_ = nullptr;
};

}  // namespace

FolderDialogView::FolderDialogView(TFolderDialog& dialog, const Text& title)
    : Fl_Double_Window(Scaled(kWidth), Scaled(kHeight)), dialog_(dialog) {
  copy_label(DisplayText(title).c_str());
  labelfont(WindowFont(false));
  labelsize(WindowFontSize());
  new PlainText(Scaled(kDialogMargin), Scaled(kDialogMargin), w() - 2 * Scaled(kDialogMargin),
                Scaled(kPromptHeight), DisplayText(dialog.Prompt()));
  AddTree();
  AddButtons();
  end();
  // The close box and Escape both call the window's callback.
  callback([](Fl_Widget*, void* model) { static_cast<TFolderDialog*>(model)->Cancel(); }, &dialog_);
  set_modal();
  CentreOnScreen(*this);
  dialog_.ViewChanged = [this] { Mirror(); };
  Mirror();
}

void FolderDialogView::AddTree() {
  int margin = Scaled(kDialogMargin);
  int top = margin + Scaled(kPromptHeight) + Scaled(4);
  tree_ = new FolderTree(margin, top, w() - 2 * margin, ButtonTop() - margin - top, dialog_);
  tree_->showroot(0);
  tree_->selectmode(FL_TREE_SELECT_SINGLE);
  tree_->connectorstyle(FL_TREE_CONNECTOR_DOTTED);
  tree_->item_labelfont(WindowFont(false));
  tree_->item_labelsize(WindowFontSize());
  tree_->linespacing(Scaled(1));
  tree_->connectorwidth(Scaled(tree_->connectorwidth()));
  tree_->marginleft(Scaled(tree_->marginleft()));
  tree_->margintop(Scaled(tree_->margintop()));
  tree_->usericonmarginleft(Scaled(tree_->usericonmarginleft()));
  tree_->labelmarginleft(Scaled(tree_->labelmarginleft()));
  static std::unique_ptr<Fl_Image> openIcon, closeIcon;
  tree_->openicon(ScaledExpander(tree_->openicon(), openIcon));
  tree_->closeicon(ScaledExpander(tree_->closeicon(), closeIcon));
  tree_->callback(
      [](Fl_Widget*, void* view) { static_cast<FolderDialogView*>(view)->TreeChanged(); }, this);
}

void FolderDialogView::AddButtons() {
  int width = Scaled(kDialogButtonWidth);
  int height = Scaled(kDialogButtonHeight);
  int gap = Scaled(kButtonGap);
  int left = w() - Scaled(kDialogMargin) - 2 * width - gap;
  ok_ = new Fl_Button(left, ButtonTop(), width, height, "OK");
  cancel_ = new Fl_Button(left + width + gap, ButtonTop(), width, height, "Cancel");
  for (Fl_Button* button : {ok_, cancel_}) {
    button->labelfont(WindowFont(false));
    button->labelsize(WindowFontSize());
  }
  ok_->callback([](Fl_Widget*, void* model) { static_cast<TFolderDialog*>(model)->Confirm(); },
                &dialog_);
  cancel_->callback([](Fl_Widget*, void* model) { static_cast<TFolderDialog*>(model)->Cancel(); },
                    &dialog_);
}

FolderDialogView::~FolderDialogView() { dialog_.ViewChanged = nullptr; }

void FolderDialogView::Run() {
  FocusReturn focusBack;
  show();
  GiveFocus(*this);
  while (!dialog_.Closed() && shown()) Fl::wait();
  // Hidden by other means than the model, such as the program closing its windows.
  if (!dialog_.Closed()) dialog_.Cancel();
  hide();
}

int FolderDialogView::handle(int event) {
  if (event == FL_SHORTCUT && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    dialog_.Confirm();
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

Fl_Tree_Item* FolderDialogView::Item(int node) const {
  return node >= 0 && node < static_cast<int>(items_.size()) ? items_[node] : nullptr;
}

void FolderDialogView::TreeChanged() {
  if (mirroring_) return;
  Fl_Tree_Item* item = tree_->callback_item();
  int node = NodeOf(item);
  switch (tree_->callback_reason()) {
    case FL_TREE_REASON_SELECTED:
      dialog_.Select(node);
      break;
    case FL_TREE_REASON_DESELECTED:
      dialog_.Select(-1);
      break;
    case FL_TREE_REASON_OPENED:
      dialog_.Expand(node);
      break;
    case FL_TREE_REASON_CLOSED:
      dialog_.Collapse(node);
      break;
    default:
      break;
  }
}

void FolderDialogView::Mirror() {
  mirroring_ = true;
  AddNewNodes();
  for (int node = 0; node < static_cast<int>(items_.size()); ++node) MirrorNode(node);
  Fl_Tree_Item* selected = Item(dialog_.Selected());
  if (selected) {
    tree_->select_only(selected, 0);
    if (tree_->get_item_focus() != selected) static_cast<FolderTree*>(tree_)->Reveal(selected);
  } else
    tree_->deselect_all(nullptr, 0);
  dialog_.CanConfirm() ? ok_->activate() : ok_->deactivate();
  mirroring_ = false;
  tree_->redraw();
  if (dialog_.Closed()) hide();
}

void FolderDialogView::AddNewNodes() {
  const std::vector<TFolderNode>& nodes = dialog_.Nodes();
  for (int node = static_cast<int>(items_.size()); node < static_cast<int>(nodes.size()); ++node) {
    int parent = nodes[node].parent;
    Fl_Tree_Item* parentItem = parent < 0 ? tree_->root() : items_[parent];
    if (parent >= 0 && HasPlaceholder(parentItem)) tree_->remove(parentItem->child(0));
    Fl_Tree_Item* item = tree_->add(parentItem, DisplayText(nodes[node].text).c_str());
    item->user_data(NodeData(node));
    item->close();
    if (dialog_.MayHaveChildren(node)) tree_->add(item, "");
    items_.push_back(item);
  }
}

void FolderDialogView::MirrorNode(int node) {
  const TFolderNode& folder = dialog_.Nodes()[node];
  Fl_Tree_Item* item = items_[node];
  if (folder.listed && HasPlaceholder(item)) tree_->remove(item->child(0));
  folder.expanded ? tree_->open(item, 0) : tree_->close(item, 0);
  // A folder is open while selected, as the shell's tree draws it.
  item->usericon(
      IconImage(folder.parent < 0 ? TreeDriveIcon() : TreeFolderIcon(node == dialog_.Selected())));
}
