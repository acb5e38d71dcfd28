#pragma once
// The list view in report style: columns with a caption, a width and an alignment, one row per item with
// its caption (after its picture from SmallImages) in column 0 and its sub-items in the columns after.
//
// The items live in the control's own model, so a list of 100,000 rows and more fills, reads and clears
// quickly: between BeginUpdate and EndUpdate of its items the view is told nothing and lays nothing out, and
// EndUpdate shows the rows at once. The user scrolls the rows and drags the column widths; nothing is edited
// in place, whatever ReadOnly says. Rows are selected only with RowSelect, one at a time and whole; grid
// lines are drawn between rows and columns when asked for.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ImgList.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Strings.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Types.h"

#include <memory>
#include <vector>

class TListView;

namespace vcl::detail {
class ListModel;
class ListWidget;
} // namespace vcl::detail

// An index outside a list of columns or items.
class EListError : public Exception {
public:
    using Exception::Exception;
};

class TListColumn {
public:
    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // Pixels as shown, also after the user dragged it; 0 hides the column.
    int getWidth() const;
    void setWidth(int width);
    // Of the caption and of the column's texts.
    TAlignment getAlignment() const { return alignment_; }
    void setAlignment(TAlignment alignment);
    int getIndex() const { return index_; }

private:
    friend class TListColumns;
    friend class TListView;
    friend class vcl::detail::ListModel;
    TListColumn(TListView* view, int index) : view_(view), index_(index) {}

    TListView* view_;
    int index_;
    AnsiString caption_;
    int width_ = 50;
    TAlignment alignment_ = taLeftJustify;
};

class TListColumns {
public:
    explicit TListColumns(TListView* view) : view_(view) {}
    TListColumn* Add();
    int getCount() const { return static_cast<int>(columns_.size()); }
    // Throws EListError for an index out of range.
    TListColumn* getItem(int index) const;
    void Clear();

private:
    friend class TListView;
    TListView* view_;
    std::vector<std::unique_ptr<TListColumn>> columns_;
};

class TListItems;

class TListItem {
public:
    ~TListItem();
    TListItem(const TListItem&) = delete;
    TListItem& operator=(const TListItem&) = delete;

    AnsiString getCaption() const { return caption_; }
    void setCaption(const AnsiString& caption);
    // Sub-item k is shown in column k + 1.
    TStrings* getSubItems() const { return subItems_.get(); }
    // Into the view's SmallImages; -1 shows none.
    int getImageIndex() const { return imageIndex_; }
    void setImageIndex(int index);
    void* getData() const { return data_; }
    void setData(void* data) { data_ = data; }
    // The row, from 0.
    int getIndex() const { return index_; }
    TListView* getListView() const;
    // The row in client pixels, the part in view; empty while it is out of view or its list updating.
    TRect DisplayRect() const;
    // Takes the item out of its list and deletes it.
    void Delete();

private:
    friend class TListItems;
    TListItem(TListItems* owner, int index);
    void Changed();

    TListItems* owner_;
    int index_;
    AnsiString caption_;
    std::unique_ptr<TStrings> subItems_;
    int imageIndex_ = -1;
    void* data_ = nullptr;
};

class TListItems {
public:
    explicit TListItems(TListView* view) : view_(view) {}
    ~TListItems();

    // A new row at the end.
    TListItem* Add();
    // Throws EListError for an index out of range.
    void Delete(int index);
    void Clear();
    int getCount() const { return static_cast<int>(items_.size()); }
    // Throws EListError for an index out of range.
    TListItem* getItem(int index) const;
    TListItem* operator[](int index) const { return getItem(index); }

    // Nested: the view catches up at the last EndUpdate.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    bool Updating() const { return updating_ > 0; }

private:
    friend class TListItem;
    friend class TListView;
    friend class vcl::detail::ListModel;
    void Renumber(int from);

    TListView* view_;
    std::vector<std::unique_ptr<TListItem>> items_;
    int updating_ = 0;
};

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);
    ~TListView() override;

    TListColumns* getColumns() const { return columns_.get(); }
    TListItems* getItems() const { return items_.get(); }

    bool getReadOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TImageList* getSmallImages() const { return smallImages_; }
    void setSmallImages(TImageList* images);
    // Kept for the icon styles; the report style shows the small pictures only.
    TImageList* getLargeImages() const { return largeImages_; }
    void setLargeImages(TImageList* images) { largeImages_ = images; }
    bool getGridLines() const { return gridLines_; }
    void setGridLines(bool gridLines);
    // The user selects one whole row by clicking it.
    bool getRowSelect() const { return rowSelect_; }
    void setRowSelect(bool rowSelect);
    // The selected row, nullptr when none; setting nullptr clears the selection.
    TListItem* getSelected() const;
    void setSelected(TListItem* item);

protected:
    QWidget* mouseWidget() const override;

private:
    friend class TListColumn;
    friend class TListColumns;
    friend class TListItem;
    friend class TListItems;
    friend class vcl::detail::ListModel;

    // The model's side of the changes; nothing while the items are being updated.
    void ColumnAdded();
    void ColumnsCleared();
    void ColumnChanged(int index);
    void ApplyWidth(const TListColumn& column);
    void RowAdded();
    void RowChanged(int index);
    // All rows anew, keeping the column widths the user left.
    void Resync();

    vcl::detail::ListWidget* view_;
    vcl::detail::ListModel* model_;
    std::unique_ptr<TListColumns> columns_;
    std::unique_ptr<TListItems> items_;
    bool readOnly_ = false;
    TImageList* smallImages_ = nullptr;
    TImageList* largeImages_ = nullptr;
    TChangeLink smallImagesLink_;
    bool gridLines_ = false;
    bool rowSelect_ = false;
    bool destroying_ = false;
};
