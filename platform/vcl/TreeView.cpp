/*
 * Keeps a tree of nodes with its own selection and shows it in a Qt tree widget. Each TTreeNode is
 * paired with a QTreeWidgetItem that carries the node's address, so Qt indexes lead back to nodes.
 * Mouse and key events go to Qt first, then to TTreeView, where SetSelection updates the list, the
 * node flags and the selected node, shows them in Qt and fires OnChange. Qt's selection is only a
 * copy, written by ShowSelection. Nodes leave the selection before they are deleted, so it holds
 * no dead pointers.
 */
#include "platform/vcl/TreeView.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/Painting.h"
#include "platform/vcl/internal/TreeWidget.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelection>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using vcl::detail::TreeWidget;

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

// The root counts as inside itself, and a null node is inside nothing.
bool IsInside(const TTreeNode* node, const TTreeNode* root) {
    for (; node; node = node->getParent())
        if (node == root) return true;
    return false;
}

} // namespace

// ---- the toolkit tree ----

namespace vcl::detail {

TreeWidget::TreeWidget(TTreeView* owner) : owner_(owner) {
    setHeaderHidden(true);
    setColumnCount(1);
    // Qt must not select by itself: the selection belongs to the TTreeView, which writes it into
    // the selection model. The current index still moves, and keyPressEvent relies on that.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setItemDelegate(new TreeDelegate(this));
    setUniformRowHeights(true);
    setExpandsOnDoubleClick(true);
    setContextMenuPolicy(Qt::DefaultContextMenu);
}

// Reads back the address that TTreeNodes::Create stored under Qt::UserRole; an invalid index gives
// nullptr.
TTreeNode* TreeWidget::NodeOf(const QModelIndex& index) {
    return index.isValid() ? reinterpret_cast<TTreeNode*>(index.data(Qt::UserRole).value<quintptr>())
                           : nullptr;
}

QModelIndex TreeWidget::IndexOf(const TTreeNode* node) const {
    return node ? indexFromItem(node->item_) : QModelIndex();
}

int TreeWidget::DecorationWidth() const {
    int width = 0;
    if (const TImageList* s = owner_->getStateImages()) width += s->getWidth();
    if (const TImageList* i = owner_->getImages()) width += i->getWidth();
    return width;
}

// Draws the state picture at the left and the normal or selected picture beside it. The state
// column keeps its width even when the node has no state picture, so with 16 pixel lists the
// second picture starts at x = 16 in each row.
QPixmap TreeWidget::Decoration(const TTreeNode* node) const {
    const TImageList* states = owner_->getStateImages();
    const TImageList* images = owner_->getImages();
    const int stateWidth = states ? states->getWidth() : 0;
    const int height = std::max(states ? states->getHeight() : 0, images ? images->getHeight() : 0);
    // At least 1 by 1, because a QPainter cannot draw on a null pixmap.
    QPixmap pixmap(std::max(1, DecorationWidth()), std::max(1, height));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    if (states)
        if (const auto* p = states->picture(node->getStateIndex())) painter.drawImage(0, 0, p->image);
    if (images) {
        const int index = node->getSelected() ? node->getSelectedIndex() : node->getImageIndex();
        if (const auto* p = images->picture(index)) {
            // Set after the state picture is drawn, so only the main picture fades.
            if (node->getCut()) painter.setOpacity(0.4);
            painter.drawImage(stateWidth, 0, p->image);
        }
    }
    return pixmap;
}

// The row rectangle cut to the width of pictures and text. The size hint covers the pictures
// because Qt's delegate calls initStyleOption, which adds them. A row that is not laid out, such
// as one under a collapsed parent, gives an empty rectangle.
QRect TreeWidget::LabelRect(const TTreeNode* node) const {
    const QModelIndex index = IndexOf(node);
    if (!index.isValid()) return {};
    const QRect row = visualRect(index);
    if (row.isEmpty()) return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int width = itemDelegate()->sizeHint(option, index).width();
    return QRect(row.left(), row.top(), std::min(width, row.width()), row.height());
}

void TreeWidget::FinishEdit(bool cancel) {
    QWidget* editor = editor_;
    if (!editor || !Editing()) return;
    // Leads to TreeDelegate::setModelData, and so to OnEdited; a cancelled edit skips this and
    // just closes the editor.
    if (!cancel) commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TreeWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // Looked up before Qt handles the press, since an expand button may move the rows under the
    // mouse.
    TTreeNode* node = owner_->GetNodeAt(p.x(), p.y());
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const TMouseButton button = ButtonOf(event->button());
    // The toolkit first, for the expand buttons and its note of what was selected before the click.
    QTreeWidget::mousePressEvent(event);
    if (node) owner_->UserClick(node, button, shift);
    // Needed even when no node was hit: Qt may have moved its current index to the clicked row,
    // and this puts it back on the selected node. It comes before MouseDown, so the handler finds
    // the selection already settled.
    owner_->ShowSelection();
    ControlAccess::MouseDown(owner_, button, shift, p.x(), p.y());
}

void TreeWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    const TShiftState shift = ShiftOf(event->modifiers(), event->buttons());
    const TMouseButton button = ButtonOf(event->button());
    QTreeWidget::mouseReleaseEvent(event);
    owner_->ShowSelection();
    ControlAccess::MouseUp(owner_, button, shift, p.x(), p.y());
    if (button == mbLeft) ControlAccess::Click(owner_);
    // The context menu comes when the right button is released.
    if (button == mbRight) {
        bool handled = false;
        ControlAccess::ContextPopup(owner_, TPoint(p.x(), p.y()), handled);
    }
}

void TreeWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    owner_->ShowSelection();
    ControlAccess::DblClick(owner_);
}

// Qt does the moving, and a changed current index tells that the key moved it. The new node then
// becomes the only selected one, whatever modifier keys were held.
void TreeWidget::keyPressEvent(QKeyEvent* event) {
    const QModelIndex before = currentIndex();
    QTreeWidget::keyPressEvent(event);
    const QModelIndex after = currentIndex();
    if (after != before && after.isValid()) owner_->UserMovedTo(NodeOf(after));
}

void TreeWidget::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() != QContextMenuEvent::Keyboard) return; // the mouse's comes with the release
    bool handled = false;
    // The keyboard gives no mouse point, so (-1, -1) is passed in its place.
    ControlAccess::ContextPopup(owner_, TPoint(-1, -1), handled);
}

// A null editor refuses the edit, which is how read-only trees and an OnEditing handler that
// clears its flag stop it. The editor is noted in the tree widget so that FinishEdit can find it
// later.
QWidget* TreeDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    TTreeView* tree = tree_->owner();
    TTreeNode* node = TreeWidget::NodeOf(index);
    if (node == nullptr || tree->getReadOnly()) return nullptr;
    bool allow = true;
    if (tree->OnEditing) vcl::Dispatch([&] { tree->OnEditing(tree, node, allow); });
    if (!allow) return nullptr;
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    tree_->SetEditor(editor);
    return editor;
}

// OnEdited gets the text by reference and may change it before it is stored. When the handler
// throws, ok stays false and the node keeps its old text.
void TreeDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    TTreeView* tree = tree_->owner();
    TTreeNode* node = TreeWidget::NodeOf(index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (node == nullptr || line == nullptr) return;
    AnsiString text = AStr(line->text());
    bool ok = false;
    vcl::Dispatch([&] {
        if (tree->OnEdited) tree->OnEdited(tree, node, text);
        ok = true;
    });
    if (ok) node->setText(text);
}

void TreeDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const TTreeNode* node = TreeWidget::NodeOf(index);
    if (node == nullptr) return;
    // Without image lists the width is 0 and no room is kept for a picture. With them each row
    // gets the full width, even a node without pictures, so the texts line up.
    if (tree_->DecorationWidth() > 0) {
        const QPixmap pixmap = tree_->Decoration(node);
        // Selected pictures are drawn as they are, not tinted with the highlight.
        QIcon icon;
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(pixmap, QIcon::Selected);
        option->icon = icon;
        option->decorationSize = pixmap.size();
        option->features |= QStyleOptionViewItem::HasDecoration;
    }
    if (node->getCut()) {
        option->palette.setColor(QPalette::Text, QColor(128, 128, 128));
        option->palette.setColor(QPalette::HighlightedText, QColor(192, 192, 192));
    }
}

} // namespace vcl::detail

// ---- TTreeNode ----

TTreeNode::TTreeNode(TTreeNodes* owner, TTreeNode* parent) : owner_(owner), parent_(parent) {}

TTreeNode::~TTreeNode() = default;

TTreeView* TTreeNode::getTreeView() const {
    return owner_->getOwner();
}

// Repaints this node's row only, which is enough for changes that leave the row's size alone.
void TTreeNode::Redraw() const {
    owner_->tree_->tree_->update(owner_->tree_->tree_->IndexOf(this));
}

// The text is held twice: text_ answers getText, and the item's copy is what Qt draws and edits.
void TTreeNode::setText(const AnsiString& text) {
    text_ = text;
    item_->setText(0, QStr(text));
}

void TTreeNode::setImageIndex(int index) {
    if (index == imageIndex_) return;
    imageIndex_ = index;
    Redraw();
}

void TTreeNode::setSelectedIndex(int index) {
    if (index == selectedIndex_) return;
    selectedIndex_ = index;
    Redraw();
}

void TTreeNode::setStateIndex(int index) {
    if (index == stateIndex_) return;
    stateIndex_ = index;
    Redraw();
}

void TTreeNode::setCut(bool cut) {
    if (cut == cut_) return;
    cut_ = cut;
    Redraw();
}

// The list that holds this node: the parent's children, or the top-level nodes when there is no
// parent.
std::vector<TTreeNode*>& TTreeNode::siblings() const {
    return parent_ ? parent_->children_ : owner_->top_;
}

TTreeNode* TTreeNode::getItem(int index) const {
    return index >= 0 && index < getCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// A linear search, so getNextSibling and getPrevSibling cost as much; looping over many siblings
// with them grows with the square of their number.
int TTreeNode::getIndex() const {
    const auto& list = siblings();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

TTreeNode* TTreeNode::getNextSibling() const {
    const auto& list = siblings();
    const std::size_t i = static_cast<std::size_t>(getIndex()) + 1;
    return i < list.size() ? list[i] : nullptr;
}

TTreeNode* TTreeNode::getPrevSibling() const {
    const int i = getIndex();
    return i > 0 ? siblings()[static_cast<std::size_t>(i - 1)] : nullptr;
}

TTreeNode* TTreeNode::getNext() const {
    if (!children_.empty()) return children_.front();
    // Climbs until an ancestor has a next sibling. With A holding B and C, followed by D, the next
    // of C is D: C has no next sibling, but A has.
    for (const TTreeNode* n = this; n; n = n->parent_)
        if (TTreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

int TTreeNode::getLevel() const {
    int level = 0;
    for (const TTreeNode* n = parent_; n; n = n->parent_)
        ++level;
    return level;
}

// Walks from the first node, so the cost grows with the position.
int TTreeNode::getAbsoluteIndex() const {
    int index = 0;
    for (const TTreeNode* n = owner_->getFirstNode(); n && n != this; n = n->getNext())
        ++index;
    return index;
}

bool TTreeNode::getExpanded() const {
    return item_->isExpanded();
}

void TTreeNode::setExpanded(bool expanded) {
    item_->setExpanded(expanded);
}

void TTreeNode::Expand(bool recurse) {
    item_->setExpanded(true);
    if (recurse)
        for (TTreeNode* child : children_)
            child->Expand(true);
}

void TTreeNode::Collapse(bool recurse) {
    item_->setExpanded(false);
    if (recurse)
        for (TTreeNode* child : children_)
            child->Collapse(true);
}

// Opens the ancestors only; the node's own expanded state stays as it was.
void TTreeNode::MakeVisible() {
    for (TTreeNode* n = parent_; n; n = n->parent_)
        n->item_->setExpanded(true);
    owner_->tree_->tree_->scrollToItem(item_);
}

bool TTreeNode::getSelected() const {
    return inSelection_;
}

bool TTreeNode::getFocused() const {
    return owner_->tree_->getSelected() == this;
}

// In single selection this replaces or clears the whole selection, and deselecting a node that is
// not selected does nothing.
void TTreeNode::setSelected(bool selected) {
    TTreeView* tree = owner_->tree_;
    if (!tree->getMultiSelect()) {
        if (selected)
            tree->setSelected(this);
        else if (inSelection_)
            tree->setSelected(nullptr);
        return;
    }
    if (selected == inSelection_) return;
    std::vector<TTreeNode*> list = tree->selection_;
    if (selected) {
        list.push_back(this);
        tree->SetSelection(std::move(list), this);
    } else {
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        // Removing another node leaves the selected node alone. If this node was the selected one,
        // the newest of those left takes over, or none when the list is empty.
        TTreeNode* focus = tree->selected_ == this ? (list.empty() ? nullptr : list.back()) : tree->selected_;
        tree->SetSelection(std::move(list), focus);
    }
}

TRect TTreeNode::DisplayRect(bool textOnly) const {
    const TreeWidget* w = owner_->tree_->tree_;
    QRect r = w->LabelRect(this);
    if (r.isNull()) return {};
    // Skips the pictures and a gap of 4 pixels. The limit at r.right() keeps the rectangle from
    // turning inside out when the row is too narrow.
    if (textOnly) r.setLeft(std::min(r.right(), r.left() + w->DecorationWidth() + 4));
    // QRect's right and bottom are the last pixels inside, TRect gets the edges just past them:
    // left 10 and width 50 give a QRect right of 59 and a TRect right of 60.
    return TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

bool TTreeNode::EditText() {
    TreeWidget* w = owner_->tree_->tree_;
    if (owner_->tree_->getReadOnly()) return false;
    // Qt calls TreeDelegate::createEditor here, which asks OnEditing. After a refusal there is no
    // editor, so Editing() tells the outcome.
    w->editItem(item_, 0);
    return w->Editing();
}

void TTreeNode::EndEdit(bool cancel) {
    owner_->tree_->tree_->FinishEdit(cancel);
}

void TTreeNode::Delete() {
    owner_->Delete(this);
}

// Each child goes through TTreeNodes::Delete, so the selection moves on and OnChange can fire once
// per child. The list is read anew each time round.
void TTreeNode::DeleteChildren() {
    while (!children_.empty())
        owner_->Delete(children_.back());
}

// ---- TTreeNodes ----

TTreeNodes::TTreeNodes(TTreeView* tree) : tree_(tree) {}

TTreeNodes::~TTreeNodes() {
    // Loops over a copy, because DeleteTree erases each node from top_.
    for (TTreeNode* node : std::vector<TTreeNode*>(top_))
        DeleteTree(node);
}

// Walks in tree order from the first node, so a loop over all indexes is quadratic; getNext is the
// cheaper way through the tree.
TTreeNode* TTreeNodes::getItem(int index) const {
    if (index < 0 || index >= count_) return nullptr;
    TTreeNode* n = getFirstNode();
    for (; n && index > 0; --index)
        n = n->getNext();
    return n;
}

// Puts the node in its sibling list and its item in the Qt tree at the same position, since both
// orders must agree. Position is clamped, so 9 in a list of 2 appends at 2.
TTreeNode* TTreeNodes::Create(TTreeNode* parent, int position, const AnsiString& text, void* data) {
    auto* node = new TTreeNode(this, parent);
    auto& list = parent ? parent->children_ : top_;
    position = std::clamp(position, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + position, node);
    node->item_ = new QTreeWidgetItem();
    // Set before the item enters the tree, so that the delegate finds the node as soon as Qt asks
    // about the row.
    node->item_->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(node)));
    node->item_->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    node->text_ = text;
    node->data_ = data;
    node->item_->setText(0, QStr(text));
    if (parent)
        parent->item_->insertChild(position, node->item_);
    else
        tree_->tree_->insertTopLevelItem(position, node->item_);
    ++count_;
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* sibling, const AnsiString& text) {
    return AddObject(sibling, text, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* sibling, const AnsiString& text, void* data) {
    TTreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return Create(parent, parent ? parent->getCount() : getTopCount(), text, data);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* parent, const AnsiString& text) {
    return AddChildObject(parent, text, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* parent, const AnsiString& text, void* data) {
    return Create(parent, parent ? parent->getCount() : getTopCount(), text, data);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* sibling, const AnsiString& text) {
    return InsertObject(sibling, text, nullptr);
}

// The new node takes sibling's index and pushes it one place down.
TTreeNode* TTreeNodes::InsertObject(TTreeNode* sibling, const AnsiString& text, void* data) {
    if (sibling == nullptr) return Create(nullptr, getTopCount(), text, data);
    return Create(sibling->parent_, sibling->getIndex(), text, data);
}

// Children go first: deleting a QTreeWidgetItem also deletes its child items, which would leave
// the child nodes with dead item pointers. The child list is copied because each call erases from
// it. The selection is not touched here, so callers clear it beforehand.
void TTreeNodes::DeleteTree(TTreeNode* node) {
    for (TTreeNode* child : std::vector<TTreeNode*>(node->children_))
        DeleteTree(child);
    auto& list = node->siblings();
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
    delete node->item_; // its child items went with their nodes
    delete node;
    --count_;
}

void TTreeNodes::Delete(TTreeNode* node) {
    if (node == nullptr || node->owner_ != this) return;
    // Must run while the node is still linked, since it looks at parents and siblings to choose
    // the next selected node. Showing the selection and firing OnChange wait until the node is
    // gone, so the handler sees the finished tree.
    const bool changed = tree_->NodeRemoving(node);
    DeleteTree(node);
    if (changed) {
        tree_->ShowSelection();
        tree_->Changed();
    }
}

void TTreeNodes::Clear() {
    if (top_.empty()) return;
    const bool changed = tree_->selected_ != nullptr || !tree_->selection_.empty();
    // Emptied before the nodes die, so that the selection never points to deleted ones.
    tree_->selection_.clear();
    tree_->selected_ = nullptr;
    for (TTreeNode* node : std::vector<TTreeNode*>(top_))
        DeleteTree(node);
    if (changed) {
        tree_->ShowSelection();
        tree_->Changed();
    }
}

// Calls nest: only the outermost pair switches painting off and on, and an EndUpdate without a
// BeginUpdate is ignored.
void TTreeNodes::BeginUpdate() {
    if (updating_++ == 0) tree_->tree_->setUpdatesEnabled(false);
}

void TTreeNodes::EndUpdate() {
    if (updating_ > 0 && --updating_ == 0) tree_->tree_->setUpdatesEnabled(true);
}

// ---- TTreeView ----

TTreeView::TTreeView(TComponent* owner)
    : TWinControl(owner, new TreeWidget(this)), items_(new TTreeNodes(this)) {
    // The cast holds because the constructor handed TWinControl a TreeWidget.
    tree_ = static_cast<TreeWidget*>(widget());
    imagesLink_.OnChange = [this] { ImagesChanged(); };
    imagesLink_.OnRelease = [this] {
        images_ = nullptr;
        ImagesChanged();
    };
    stateImagesLink_.OnChange = [this] { ImagesChanged(); };
    stateImagesLink_.OnRelease = [this] {
        stateImages_ = nullptr;
        ImagesChanged();
    };
    SetBounds(0, 0, 121, 97);
}

// The flag comes first, as it silences OnChange and image updates while the tree is taken down. An
// open edit is cancelled, so OnEdited is not called, and the nodes are cleared while the Qt tree
// still exists.
TTreeView::~TTreeView() {
    destroying_ = true;
    if (tree_->Editing()) tree_->FinishEdit(true);
    items_->Clear();
}

QWidget* TTreeView::mouseWidget() const {
    return tree_->viewport();
}

TTreeNode* TTreeView::getSelections(int index) const {
    return index >= 0 && index < getSelectionCount() ? selection_[static_cast<std::size_t>(index)] : nullptr;
}

// A node of another tree is ignored, while nullptr clears the selection.
void TTreeView::setSelected(TTreeNode* node) {
    if (node && node->owner_ != items_.get()) return;
    SetSelection(node ? std::vector<TTreeNode*>{node} : std::vector<TTreeNode*>{}, node);
}

void TTreeView::ClearSelection() {
    SetSelection({}, nullptr);
}

void TTreeView::setMultiSelect(bool multiSelect) {
    multiSelect_ = multiSelect;
    // Several nodes cannot stay selected in single selection, so only the selected node is kept.
    if (!multiSelect_ && selection_.size() > 1)
        SetSelection(selected_ ? std::vector{selected_} : std::vector<TTreeNode*>{}, selected_);
}

// Works out the new list from the keys and leaves the rest to SetSelection. Ctrl starts from the
// present list and Shift alone from an empty one. By default only msControlSelect is set, so Shift
// acts as a plain click until msShiftSelect is added.
void TTreeView::Select(TTreeNode* node, TShiftState shift) {
    if (node == nullptr || node->owner_ != items_.get()) return;
    const bool ctrl = multiSelect_ && shift.Contains(ssCtrl) && multiSelectStyle_.Contains(msControlSelect);
    const bool range = multiSelect_ && shift.Contains(ssShift) && multiSelectStyle_.Contains(msShiftSelect);
    if (!ctrl && !range) {
        SetSelection({node}, node);
        return;
    }
    if (multiSelectStyle_.Contains(msSiblingOnly) && !selection_.empty() &&
        selection_.front()->parent_ != node->parent_)
        return; // refused: the selection stays among siblings
    std::vector<TTreeNode*> list = ctrl ? selection_ : std::vector<TTreeNode*>{};
    if (range) {
        // The range starts at the selected node only if it is a sibling of the clicked one;
        // otherwise it shrinks to the clicked node.
        const TTreeNode* anchor = selected_ && selected_->parent_ == node->parent_ ? selected_ : node;
        const int from = anchor->getIndex(), to = node->getIndex();
        const int step = from <= to ? 1 : -1;
        // Runs in either direction and includes both ends: from 1 to 3 it adds 1, 2, 3, and from 3
        // to 1 it adds 3, 2, 1. The check for the end comes after the adding, so a range of one
        // works too.
        for (int i = from;; i += step) {
            TTreeNode* n = node->siblings()[static_cast<std::size_t>(i)];
            if (std::find(list.begin(), list.end(), n) == list.end()) list.push_back(n);
            if (i == to) break;
        }
        // The clicked node is the newest of the selection.
        list.erase(std::remove(list.begin(), list.end(), node), list.end());
        list.push_back(node);
        SetSelection(std::move(list), node);
        return;
    }
    // Ctrl on a selected node takes it out; if it was the selected node, the newest remaining one
    // follows.
    if (node->inSelection_) {
        list.erase(std::remove(list.begin(), list.end(), node), list.end());
        TTreeNode* focus = selected_ == node ? (list.empty() ? nullptr : list.back()) : selected_;
        SetSelection(std::move(list), focus);
    } else {
        list.push_back(node);
        SetSelection(std::move(list), node);
    }
}

// User clicks, key moves and selection by code all end here. The same list in the same order with
// the same selected node changes nothing and fires no OnChange. Old flags are cleared before new
// ones are set, because a node may be in both lists. The event comes last, when list, flags and
// display agree.
void TTreeView::SetSelection(std::vector<TTreeNode*> list, TTreeNode* selected) {
    if (list == selection_ && selected == selected_) return;
    for (TTreeNode* n : selection_)
        n->inSelection_ = false;
    selection_ = std::move(list);
    for (TTreeNode* n : selection_)
        n->inSelection_ = true;
    selected_ = selected;
    ShowSelection();
    Changed();
}

void TTreeView::ShowSelection() {
    QItemSelection shown;
    for (const TTreeNode* n : selection_) {
        const QModelIndex index = tree_->IndexOf(n);
        shown.select(index, index);
    }
    QItemSelectionModel* model = tree_->selectionModel();
    model->select(shown, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Moves Qt's current index, from which the arrow keys start, without touching the selection
    // just written.
    model->setCurrentIndex(tree_->IndexOf(selected_), QItemSelectionModel::NoUpdate);
    // Repaints everything, since a node may switch between its normal and its selected picture.
    tree_->viewport()->update();
}

// Drops the node and its descendants from the list and, if the selected node is among them, picks
// a new one. It neither redraws nor fires OnChange: the caller does so after the deletion when
// this returns true.
bool TTreeView::NodeRemoving(TTreeNode* node) {
    const bool selectedGoes = IsInside(selected_, node);
    std::vector<TTreeNode*> kept;
    for (TTreeNode* n : selection_)
        if (!IsInside(n, node)) kept.push_back(n);
    if (!selectedGoes && kept.size() == selection_.size()) return false;
    selection_ = std::move(kept);
    if (selectedGoes) {
        if (!selection_.empty()) {
            // Another node of the selection takes over: a neighbour the user never chose must not join it.
            selected_ = selection_.back();
        } else {
            // Next sibling first, then the parent, and for a top-level node the previous sibling.
            // With top-level A, B and C, deleting B selects C, and deleting C selects B.
            TTreeNode* next = node->getNextSibling();
            if (next == nullptr) next = node->parent_ ? node->parent_ : node->getPrevSibling();
            selected_ = destroying_ ? nullptr : next;
            if (selected_) {
                selection_.push_back(selected_);
                selected_->inSelection_ = true;
            }
        }
    }
    return !destroying_;
}

void TTreeView::Changed() {
    if (destroying_ || !OnChange) return;
    vcl::Dispatch([&] { OnChange(this, selected_); });
}

// A right click passes no keys, so it selects the node alone even with Ctrl held. The middle
// button never selects.
void TTreeView::UserClick(TTreeNode* node, TMouseButton button, TShiftState shift) {
    if (button == mbMiddle) return;
    if (button == mbRight) {
        if (rightClickSelect_) Select(node);
        return;
    }
    Select(node, shift);
}

void TTreeView::UserMovedTo(TTreeNode* node) {
    if (node) SetSelection({node}, node);
}

void TTreeView::setImages(TImageList* images) {
    if (images == images_) return;
    // The link leaves the old list before joining the new one, so later changes of the old list do
    // not reach this tree.
    if (images_) images_->UnRegisterChanges(&imagesLink_);
    images_ = images;
    if (images_) images_->RegisterChanges(&imagesLink_);
    ImagesChanged();
}

void TTreeView::setStateImages(TImageList* images) {
    if (images == stateImages_) return;
    if (stateImages_) stateImages_->UnRegisterChanges(&stateImagesLink_);
    stateImages_ = images;
    if (stateImages_) stateImages_->RegisterChanges(&stateImagesLink_);
    ImagesChanged();
}

// Picture sizes count in the size of the rows, so a repaint alone would not do.
void TTreeView::ImagesChanged() {
    if (destroying_) return;
    tree_->Relayout();
    tree_->viewport()->update();
}

int TTreeView::getIndent() const {
    return tree_->indentation();
}

void TTreeView::setIndent(int pixels) {
    tree_->setIndentation(pixels);
}

void TTreeView::setReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    // An edit already open is cancelled and its text dropped, so nothing is changed after the tree
    // becomes read-only.
    if (readOnly_ && tree_->Editing()) tree_->FinishEdit(true);
}

bool TTreeView::getIsEditing() const {
    return tree_->Editing();
}

TTreeNode* TTreeView::GetNodeAt(int x, int y) const {
    const QPoint p(x, y);
    TTreeNode* node = TreeWidget::NodeOf(tree_->indexAt(p));
    // Qt reports a hit anywhere along the row; the label test leaves out the indent and the empty
    // space right of the text.
    return node && tree_->LabelRect(node).contains(p) ? node : nullptr;
}

void TTreeView::FullExpand() {
    for (TTreeNode* n : items_->top_)
        n->Expand(true);
}

void TTreeView::FullCollapse() {
    for (TTreeNode* n : items_->top_)
        n->Collapse(true);
}
