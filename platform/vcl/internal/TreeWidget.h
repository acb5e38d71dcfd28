#pragma once
// Inside the layer only: the toolkit tree behind TTreeView. The layer keeps the selection itself (the
// toolkit's selection model only shows it), so that clicks, keys and code follow one set of rules.

#include "platform/vcl/TreeView.h"

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace vcl::detail {

class TreeWidget : public QTreeWidget {
public:
    explicit TreeWidget(TTreeView* owner);

    static TTreeNode* NodeOf(const QModelIndex& index);
    QModelIndex IndexOf(const TTreeNode* node) const;
    // Picture and text of the node's row, in viewport pixels; null when the row is not shown.
    QRect LabelRect(const TTreeNode* node) const;
    // Width of the pictures in front of the text.
    int DecorationWidth() const;
    QPixmap Decoration(const TTreeNode* node) const;

    bool Editing() const { return state() == QAbstractItemView::EditingState; }
    QWidget* Editor() const { return editor_; }
    void SetEditor(QWidget* editor) { editor_ = editor; }
    void FinishEdit(bool cancel);
    void Relayout() { scheduleDelayedItemsLayout(); }

    TTreeView* owner() const { return owner_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TTreeView* owner_;
    QPointer<QWidget> editor_;
};

// Draws each node's state picture, its normal or selected picture and its cut look; asks the tree before
// a rename and hands the typed text to it.
class TreeDelegate : public QStyledItemDelegate {
public:
    explicit TreeDelegate(TreeWidget* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    TreeWidget* tree_;
};

} // namespace vcl::detail
