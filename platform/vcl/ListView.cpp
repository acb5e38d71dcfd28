/*
 * Shows the program's columns and items as a table in a QTreeView, without copying texts into the
 * toolkit. ListModel answers the view's questions straight from TListItems and TListColumns, but
 * keeps its own row and column counts, which change only between the begin and end calls Qt
 * requires. A change to an item goes through TListView to the model, unless an update is open;
 * then nothing is reported and the last EndUpdate calls Resync. Column widths live in the header
 * once a column is shown, since the user can drag them there.
 */
#include "platform/vcl/ListView.h"

#include "platform/vcl/internal/Painting.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QTreeView>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

Qt::Alignment QtAlignmentOf(TAlignment alignment) {
    const Qt::Alignment across = alignment == taCenter         ? Qt::AlignHCenter
                                 : alignment == taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
    return across | Qt::AlignVCenter;
}

EListError OutOfBounds(int index) {
    return EListError("List index out of bounds (" + IntToStr(index) + ")");
}

} // namespace

namespace vcl::detail {

// What the toolkit's view sees of the items: the rows and columns as it was last told of them, so that
// items added or removed during an update stay out of its sight until the update ends.
class ListModel : public QAbstractTableModel {
public:
    explicit ListModel(TListView* owner) : QAbstractTableModel(nullptr), owner_(owner) {}

    // A table has no rows below rows, so a valid parent gets 0; without this the tree view would
    // look for children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : columns_; }

    QVariant data(const QModelIndex& index, int role) const override {
        // The items may be fewer than rows_ during an update. If five rows were reported and the
        // list has since been cleared, a repaint asking for row 3 gets empty data.
        const TListItem* item = ItemAt(index.row());
        if (!item || index.column() >= columns_) return {};
        const int col = index.column();
        switch (role) {
        case Qt::DisplayRole:
            if (col == 0) return QStr(item->getCaption());
            // Column 2 reads sub-item 1. An item with fewer sub-items than columns leaves the rest
            // blank.
            if (col - 1 < item->getSubItems()->getCount())
                return QStr(item->getSubItems()->getString(col - 1));
            return {};
        case Qt::DecorationRole:
            if (col == 0) return Picture(item->getImageIndex());
            return {};
        case Qt::TextAlignmentRole:
            return static_cast<int>(QtAlignmentOf(owner_->columns_->getItem(col)->getAlignment()));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section < 0 || section >= columns_) return {};
        const TListColumn& c = *owner_->columns_->getItem(section);
        if (role == Qt::DisplayRole) return QStr(c.getCaption());
        if (role == Qt::TextAlignmentRole) return static_cast<int>(QtAlignmentOf(c.getAlignment()));
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Without RowSelect the rows stay enabled, so they are not drawn greyed, but cannot be
        // selected.
        return owner_->getRowSelect() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::ItemIsEnabled;
    }

    void AddColumn() {
        // Qt needs the announcement before the count changes and the end call after it; the new
        // column takes the number columns_ had.
        beginInsertColumns({}, columns_, columns_);
        ++columns_;
        endInsertColumns();
    }
    void ClearColumns() {
        if (columns_ == 0) return;
        beginRemoveColumns({}, 0, columns_ - 1);
        columns_ = 0;
        endRemoveColumns();
    }
    void ColumnChanged(int col) { emit headerDataChanged(Qt::Horizontal, col, col); }

    void AddRow() {
        beginInsertRows({}, rows_, rows_);
        ++rows_;
        endInsertRows();
    }
    // Around the removal of the item, so that the view sees it go.
    void BeginRemoveRow(int row) { beginRemoveRows({}, row, row); }
    // Second half of BeginRemoveRow. The item must be erased between the two, so that the count
    // and the list agree again when the view starts asking.
    void EndRemoveRow() {
        --rows_;
        endRemoveRows();
    }
    void RowChanged(int row) {
        // An item the view has not been told of has no row to repaint, and with no columns there
        // is no last cell to name.
        if (row < rows_ && columns_ > 0) emit dataChanged(index(row, 0), index(row, columns_ - 1));
    }
    void Reset(int rows) {
        // A reset makes the view forget its selection and build its header sections again, which
        // is why Resync saves and restores the widths around it.
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }
    void PicturesChanged() {
        // Pictures are shown in column 0 only, so the other columns need no repaint.
        if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, 0));
    }

private:
    // Checks against the real list rather than rows_, and gives nullptr where the two differ.
    const TListItem* ItemAt(int row) const {
        const auto& items = owner_->items_->items_;
        return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)].get()
                                                                : nullptr;
    }
    QVariant Picture(int index) const {
        const TImageList* images = owner_->getSmallImages();
        if (!images) return {};
        const TImageList::Picture* p = images->picture(index);
        if (!p) return {};
        return QPixmap::fromImage(p->image);
    }

    TListView* owner_;
    int rows_ = 0;
    int columns_ = 0;
};

// A tree view made to look like a flat report: no branches, no expanding, no editing. It starts
// without selection, matching rowSelect_ being false.
class ListWidget : public QTreeView {
public:
    ListWidget() {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        // The view may take one row's height for all, so it need not measure 100,000 rows to lay
        // them out.
        setUniformRowHeights(true);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setSelectionMode(QAbstractItemView::NoSelection);
        setAllColumnsShowFocus(true);
        header()->setStretchLastSection(false);
        header()->setSectionsMovable(false);
        // Lets a column be as narrow as one pixel; the style's own minimum is wider.
        header()->setMinimumSectionSize(1);
    }

    bool gridLines = false;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        // The cells come first, so that their backgrounds do not cover the lines.
        QTreeView::drawRow(painter, option, index);
        if (!gridLines) return;
        painter->save();
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        const QRect r = option.rect;
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        const QHeaderView* h = header();
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            // The last pixel of the column: one that starts at 0 and is 50 wide gets its line at
            // 49. The viewport position already allows for horizontal scrolling.
            const int x = h->sectionViewportPosition(c) + h->sectionSize(c) - 1;
            painter->drawLine(x, r.top(), x, r.bottom());
        }
        painter->restore();
    }
};

} // namespace vcl::detail

using vcl::detail::ListModel;
using vcl::detail::ListWidget;

// ---- TListColumn ----

void TListColumn::setCaption(const AnsiString& caption) {
    caption_ = caption;
    view_->ColumnChanged(index_);
}

int TListColumn::getWidth() const {
    const QHeaderView* header = view_->view_->header();
    // Until the header has a section for this column, the width asked for is the answer.
    if (index_ >= header->count()) return width_;
    return header->isSectionHidden(index_) ? 0 : header->sectionSize(index_);
}

void TListColumn::setWidth(int width) {
    // A negative width counts as 0 and so hides the column.
    width_ = width < 0 ? 0 : width;
    view_->ApplyWidth(*this);
}

void TListColumn::setAlignment(TAlignment alignment) {
    alignment_ = alignment;
    view_->ColumnChanged(index_);
}

// ---- TListColumns ----

TListColumn* TListColumns::Add() {
    // getCount() is read before the column goes in, so the first gets index 0. The column must be
    // in the list before ColumnAdded, which takes it from the back to apply its width.
    columns_.push_back(std::unique_ptr<TListColumn>(new TListColumn(view_, getCount())));
    view_->ColumnAdded();
    return columns_.back().get();
}

TListColumn* TListColumns::getItem(int index) const {
    if (index < 0 || index >= getCount()) throw OutOfBounds(index);
    return columns_[static_cast<std::size_t>(index)].get();
}

void TListColumns::Clear() {
    // The model gives up its columns first. In the other order the view could still ask for a
    // column that is gone, and getItem would throw.
    view_->ColumnsCleared();
    columns_.clear();
}

// ---- TListItem ----

TListItem::TListItem(TListItems* owner, int index) : owner_(owner), index_(index), subItems_(new TStrings()) {
    // A change to a sub-item's text repaints the row just as a new caption does.
    subItems_->OnChange = [this] { Changed(); };
}

TListItem::~TListItem() {
    subItems_->OnChange = nullptr;
}

void TListItem::setCaption(const AnsiString& caption) {
    caption_ = caption;
    Changed();
}

void TListItem::setImageIndex(int index) {
    imageIndex_ = index;
    Changed();
}

TListView* TListItem::getListView() const {
    return owner_->view_;
}

TRect TListItem::DisplayRect() const {
    // During an update the view's rows need not match the items, so a row number could point at
    // another item's place.
    if (owner_->Updating()) return {};
    const ListWidget* view = owner_->view_->view_;
    const ListModel* model = owner_->view_->model_;
    if (index_ >= model->rowCount({}) || model->columnCount({}) == 0) return {};
    const QHeaderView* header = view->header();
    int shownColumn = 0;
    // A hidden column has no visible rectangle, so the row's height and top are taken from the
    // first column shown.
    while (shownColumn < header->count() && header->isSectionHidden(shownColumn))
        ++shownColumn;
    if (shownColumn == header->count()) return {};
    const QRect row = view->visualRect(model->index(index_, shownColumn));
    // The row is as wide as all its columns together, shifted by the scrolling. Scrolled by 30
    // with columns totalling 200, it runs from -30 to 170; a viewport 250 wide cuts that to 0 to
    // 170.
    const QRect whole(-header->offset(), row.top(), header->length(), row.height());
    const QRect shown = whole.intersected(view->viewport()->rect());
    if (shown.isEmpty()) return {};
    return TRect(shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1);
}

void TListItem::Delete() {
    // This destroys the item itself, so neither the caller nor code added after this line may use
    // it again.
    owner_->Delete(index_);
}

void TListItem::Changed() {
    // Changes during an update need no record: Resync makes the view read the items anew.
    if (!owner_->Updating()) owner_->view_->RowChanged(index_);
}

// ---- TListItems ----

TListItems::~TListItems() = default;

TListItem* TListItems::Add() {
    items_.push_back(std::unique_ptr<TListItem>(new TListItem(this, getCount())));
    if (!Updating()) view_->RowAdded();
    return items_.back().get();
}

void TListItems::Delete(int index) {
    if (index < 0 || index >= getCount()) throw OutOfBounds(index);
    const bool shown = !Updating();
    // Asked before the erase, while the item still exists to compare with and the row numbers
    // still fit the view.
    const bool selected = shown && view_->getSelected() == items_[static_cast<std::size_t>(index)].get();
    if (shown) view_->model_->BeginRemoveRow(index);
    items_.erase(items_.begin() + index);
    // Must come before EndRemoveRow, so that the items carry their new rows by the time the view
    // reacts.
    Renumber(index);
    if (shown) view_->model_->EndRemoveRow();
    // The toolkit hands the selection on to a neighbour; the selected row going leaves none.
    if (selected) view_->setSelected(nullptr);
}

void TListItems::Clear() {
    items_.clear();
    // The items are already gone, so the reset reports 0 rows. During an update the old row count
    // stays and ItemAt answers nullptr for it.
    if (!Updating()) view_->Resync();
}

TListItem* TListItems::getItem(int index) const {
    if (index < 0 || index >= getCount()) throw OutOfBounds(index);
    return items_[static_cast<std::size_t>(index)].get();
}

void TListItems::EndUpdate() {
    // With two BeginUpdate calls the first EndUpdate only counts down to 1 and the second catches
    // up. An EndUpdate without a BeginUpdate does nothing, so the count never falls below 0.
    if (updating_ > 0 && --updating_ == 0) view_->Resync();
}

// Closes the gap after a removal: with row 2 of five gone, the former rows 3 and 4 become 2 and 3.
// The rows before it keep their numbers.
void TListItems::Renumber(int from) {
    for (int i = from; i < getCount(); ++i)
        items_[static_cast<std::size_t>(i)]->index_ = i;
}

// ---- TListView ----

TListView::TListView(TComponent* owner)
    : TWinControl(owner, new ListWidget()), columns_(new TListColumns(this)), items_(new TListItems(this)) {
    view_ = static_cast<ListWidget*>(widget());
    model_ = new ListModel(this);
    model_->setParent(view_);
    view_->setModel(model_);
    smallImagesLink_.OnChange = [this] { model_->PicturesChanged(); };
    // Forgets the list without unregistering, so that Picture finds no list and leaves the rows
    // without pictures.
    smallImagesLink_.OnRelease = [this] {
        smallImages_ = nullptr;
        if (!destroying_) model_->PicturesChanged();
    };
    SetBounds(0, 0, 250, 150);
}

TListView::~TListView() {
    // Set first: letting go of the images below must not ask the view to repaint while it is being
    // taken down.
    destroying_ = true;
    setSmallImages(nullptr);
    // The model asks for items while the view goes: it goes first.
    view_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
}

QWidget* TListView::mouseWidget() const {
    return view_->viewport();
}

void TListView::setSmallImages(TImageList* images) {
    // Setting the same list again returns here, so the link is not registered twice.
    if (images == smallImages_) return;
    if (smallImages_) smallImages_->UnRegisterChanges(&smallImagesLink_);
    smallImages_ = images;
    if (smallImages_) smallImages_->RegisterChanges(&smallImagesLink_);
    if (!destroying_) model_->PicturesChanged();
}

void TListView::setGridLines(bool gridLines) {
    gridLines_ = gridLines;
    view_->gridLines = gridLines;
    view_->viewport()->update();
}

void TListView::setRowSelect(bool rowSelect) {
    rowSelect_ = rowSelect;
    view_->setSelectionMode(rowSelect ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    if (!rowSelect) view_->clearSelection();
}

TListItem* TListView::getSelected() const {
    // The selection is kept as a row number by the view, which means nothing reliable while items
    // come and go unseen.
    if (!rowSelect_ || items_->Updating()) return nullptr;
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return nullptr;
    const int row = rows.first().row();
    return row < items_->getCount() ? items_->getItem(row) : nullptr;
}

void TListView::setSelected(TListItem* item) {
    // An item of another view, or any item during an update, cannot be selected and clears the
    // selection instead; it is not remembered for later.
    if (!item || !rowSelect_ || item->getListView() != this || items_->Updating()) {
        view_->clearSelection();
        return;
    }
    // Rows widens the selection from column 0 to the whole row. getSelected depends on it, as
    // selectedRows counts only rows selected in full.
    view_->selectionModel()->select(model_->index(item->getIndex(), 0),
                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TListView::ColumnAdded() {
    model_->AddColumn();
    // The header gives a new section its default size, so the column's own 50 pixels are applied
    // here.
    ApplyWidth(*columns_->columns_.back());
}

void TListView::ColumnsCleared() {
    model_->ClearColumns();
}

void TListView::ColumnChanged(int index) {
    model_->ColumnChanged(index);
}

void TListView::ApplyWidth(const TListColumn& column) {
    QHeaderView* header = view_->header();
    if (column.index_ >= header->count()) return;
    // Width 0 hides the section instead of resizing it to nothing. A later positive width shows it
    // again and then sets its size.
    header->setSectionHidden(column.index_, column.width_ == 0);
    if (column.width_ > 0) header->resizeSection(column.index_, column.width_);
}

void TListView::RowAdded() {
    model_->AddRow();
}

void TListView::RowChanged(int index) {
    model_->RowChanged(index);
}

void TListView::Resync() {
    // Takes over the widths the user dragged before the reset loses them. A hidden column reads as
    // 0 and so is hidden again below.
    for (auto& c : columns_->columns_)
        c->width_ = c->getWidth();
    model_->Reset(items_->getCount());
    for (auto& c : columns_->columns_)
        ApplyWidth(*c);
}
