#pragma once
// The string grid: a table of texts in columns and rows, the first FixedRows rows and FixedCols columns
// drawn as titles. One cell is selected (Col, Row), always outside the fixed ones; every move to another
// cell, by the user or by the program, first asks OnSelectCell, whose veto leaves the selection where it
// was. With goEditing the selected cell is edited in place: a typed character replaces its text, F2 or a
// click on the selected cell opens the editor on its text; every change typed there goes into the cell
// and then to OnSetEditText.
//
// Texts are kept for every cell ever written, also outside the present counts: a grid that shrinks and
// grows back shows them again. A column of width 0 is hidden and takes no room. The grid does not scroll:
// it is sized to hold its cells.

#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/Types.h"

#include <functional>
#include <vector>

class EInvalidGridOperation : public Exception {
public:
    using Exception::Exception;
};

enum TGridOption { goEditing };

class TGridOptions {
public:
    constexpr TGridOptions() = default;
    constexpr TGridOptions& operator<<(TGridOption o) {
        bits_ |= 1u << o;
        return *this;
    }
    constexpr TGridOptions& operator>>(TGridOption o) {
        bits_ &= ~(1u << o);
        return *this;
    }
    constexpr bool Contains(TGridOption o) const { return (bits_ >> o) & 1u; }

private:
    unsigned bits_ = 0;
};

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const AnsiString& Value)>;

namespace vcl::detail {
class GridEditor;
class GridWidget;
class GridViewport;
} // namespace vcl::detail

class TStringGrid : public TWinControl {
public:
    explicit TStringGrid(TComponent* owner);
    ~TStringGrid() override;

    // At least one more than the fixed ones; a selection that falls outside moves to the last cell left,
    // without asking OnSelectCell.
    int getColCount() const { return colCount_; }
    void setColCount(int count);
    int getRowCount() const { return rowCount_; }
    void setRowCount(int count);
    // Either puts the selection on the first cell after the fixed ones, without asking OnSelectCell.
    int getFixedCols() const { return fixedCols_; }
    void setFixedCols(int count);
    int getFixedRows() const { return fixedRows_; }
    void setFixedRows(int count);

    // Empty for a cell never written; writing a negative index does nothing.
    AnsiString getCells(int col, int row) const;
    void setCells(int col, int row, const AnsiString& text);

    int getDefaultColWidth() const { return defaultColWidth_; }
    // Every column takes it.
    void setDefaultColWidth(int width);
    int getDefaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);
    int getColWidths(int col) const;
    // 0 hides the column.
    void setColWidths(int col, int width);

    int getCol() const { return col_; }
    int getRow() const { return row_; }
    // A move asks OnSelectCell; a fixed or missing cell throws EInvalidGridOperation.
    void setCol(int col);
    void setRow(int row);

    TGridOptions getOptions() const { return options_; }
    void setOptions(TGridOptions options);
    // Whether the selected cell's editor is open; opening needs goEditing.
    bool getEditorMode() const;
    void setEditorMode(bool open);

    // The cell at (x, y) in client pixels; -1 for a column or row that is not there.
    void MouseToCell(int x, int y, int& col, int& row) const;
    // In client pixels; empty for a cell that is not there or is hidden.
    TRect CellRect(int col, int row) const;

    TSelectCellEvent OnSelectCell;
    TSetEditEvent OnSetEditText;

protected:
    QWidget* mouseWidget() const override;
    void ApplyEnabled() override;

private:
    friend class vcl::detail::GridEditor;
    friend class vcl::detail::GridWidget;
    friend class vcl::detail::GridViewport;

    void Initialize();
    bool MoveTo(int col, int row);
    void Reposition();
    void Redraw();
    int ColLeft(int col) const;
    bool IsHidden(int col) const { return getColWidths(col) <= 0; }
    // The next shown column from col in direction step (+1 or -1); -1 when none.
    int NextShownCol(int col, int step) const;

    // Input from the toolkit.
    void UserPress(TMouseButton button, TShiftState shift, int x, int y);
    void UserRelease(TMouseButton button, TShiftState shift, int x, int y);
    bool UserKey(int vk, const AnsiString& text);
    void OpenEditor(const AnsiString* typed);
    void CloseEditor();
    void EditorChanged(const AnsiString& text);

    vcl::detail::GridWidget* grid_;
    int colCount_ = 5, rowCount_ = 5, fixedCols_ = 1, fixedRows_ = 1;
    int col_ = 1, row_ = 1;
    int defaultColWidth_ = 64, rowHeight_ = 24;
    std::vector<int> colWidths_;
    std::vector<std::vector<AnsiString>> cells_; // [row][col], grown on write and never shrunk
    TGridOptions options_;
};
