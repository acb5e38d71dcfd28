/*
 * Draws a grid of text cells and lets the user select and edit them. GridWidget is the frame that
 * takes the keyboard, GridViewport inside it paints and takes the mouse, and GridEditor is a line
 * edit laid over the selected cell; they hand user input to TStringGrid, which holds the state.
 * Selection, column widths and cell text live there, and the viewport reads them afresh at each
 * paint, so a change only has to ask for a redraw. Each edit is stored in the cell as it is typed,
 * so closing the editor merely hides it. Coordinates are those of the viewport, with the first
 * shown column at 0.
 */
#include "platform/vcl/Grids.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/internal/ControlAccess.h"
#include "platform/vcl/internal/KeyMap.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>

namespace {

QString QStr(const AnsiString& s) {
    return QString::fromUtf8(s.ToUtf8());
}

AnsiString AStr(const QString& s) {
    return AnsiString::FromUtf8(s.toUtf8().toStdString());
}

// Part of the step from one cell to the next. ColLeft, CellRect, MouseToCell and the painting must
// agree on it.
constexpr int kLinea = 1; // grid line width, pixels
constexpr WORD VK_F2 = VK_F1 + 1;

// The original library's system colours, so that a grid looks the same under every toolkit style.
const QColor kFondo(255, 255, 255);
const QColor kFijo(240, 240, 240);
const QColor kLinea3D(160, 160, 160);
const QColor kResaltado(0, 120, 215);
const QColor kTextoResaltado(255, 255, 255);
const QColor kTexto(0, 0, 0);
const QColor kTextoInactivo(109, 109, 109);

} // namespace

namespace vcl::detail {

// The in-place editor: what it does with the keys that end or leave an edit.
class GridEditor : public QLineEdit {
public:
    // textEdited reports the user's changes only, and each one goes straight to the grid. The
    // editor therefore holds nothing that would be lost when it is hidden.
    GridEditor(TStringGrid* grid, QWidget* parent) : QLineEdit(parent), grid_(grid) {
        setFrame(false);
        connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (!quiet_) grid_->EditorChanged(AStr(text));
        });
    }
    // A key sent to the grid itself; it has passed the forms' key handling there already.
    void Key(QKeyEvent* event) { keyPressEvent(event); }
    // Loads text without reporting it as an edit, so OnSetEditText does not fire for text the
    // program put there.
    void SetTextQuietly(const QString& text) {
        quiet_ = true;
        setText(text);
        quiet_ = false;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The text is already in the cell, so Enter only has to close the editor. Returning
            // here keeps the key from QLineEdit.
            grid_->CloseEditor();
            return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Closed first, then handled as the grid's own arrow key. At the first or last row the
            // selection stays, but the edit has ended all the same.
            grid_->CloseEditor();
            grid_->UserKey(VkOf(event->key()), AnsiString());
            return;
        case Qt::Key_F2:
            selectAll();
            return;
        default:
            QLineEdit::keyPressEvent(event);
        }
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        // A popup of the editor itself (its context menu) is no end of the edit.
        if (event->reason() != Qt::PopupFocusReason) grid_->CloseEditor();
    }

private:
    TStringGrid* grid_;
    bool quiet_ = false;
};

class GridViewport : public QWidget {
public:
    GridViewport(TStringGrid* grid, QWidget* parent) : QWidget(parent), grid_(grid) {
        // Together with the focus proxy set by GridWidget, a click here gives the keyboard focus
        // to the frame.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    // Disabled, the mouse stops here: passed on to the grid's frame it would reach the control's handlers.
    bool event(QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
            if (!isEnabled()) {
                e->accept();
                return true;
            }
            break;
        default:
            break;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        grid_->UserPress(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        grid_->UserRelease(ButtonOf(e->button()), ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    // The toolkit sends this in place of the second press, so UserPress is not called for it. The
    // release that follows still reaches UserRelease.
    void mouseDoubleClickEvent(QMouseEvent*) override { ControlAccess::DblClick(grid_); }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint p = e->position().toPoint();
        ControlAccess::MouseMove(grid_, ShiftOf(e->modifiers(), e->buttons()), p.x(), p.y());
    }
    // The mouse's menu comes with the release of the right button.
    void contextMenuEvent(QContextMenuEvent* e) override { e->accept(); }

private:
    TStringGrid* grid_;
};

class GridWidget : public QFrame {
public:
    // Runs while the TStringGrid is still being built, so the pointer may be stored here but not
    // used.
    explicit GridWidget(TStringGrid* grid) : grid_(grid), viewport_(new GridViewport(grid, this)) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(1);
        setFocusPolicy(Qt::StrongFocus);
        viewport_->setFocusProxy(this);
    }

    GridViewport* viewport() const { return viewport_; }
    GridEditor* editor() const { return editor_; }
    // Makes the editor on first use; editor() can return null until then. As a child of the
    // viewport it shares the coordinates of CellRect.
    GridEditor* Editor() {
        if (!editor_) editor_ = new GridEditor(grid_, viewport_);
        return editor_;
    }
    bool Editing() const { return editor_ && editor_->isVisible(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QFrame::resizeEvent(event);
        // The viewport fills the area inside the frame, so cell coordinates need no allowance for
        // the border.
        viewport_->setGeometry(contentsRect());
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Keys sent to the grid while its editor is open are the editor's.
        if (Editing()) {
            editor_->Key(event);
            return;
        }
        // A key the grid does not use goes to QFrame, which lets it travel on to the parent.
        if (!grid_->UserKey(VkOf(event->key()), AStr(event->text()))) QFrame::keyPressEvent(event);
    }

private:
    TStringGrid* grid_;
    GridViewport* viewport_;
    // A QPointer turns null when the editor is destroyed, so Editing() then answers false instead
    // of following a dead pointer.
    QPointer<GridEditor> editor_;
};

void GridViewport::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kFondo);
    const bool enabled = isEnabled();
    for (int r = 0; r < grid_->getRowCount(); ++r)
        for (int c = 0; c < grid_->getColCount(); ++c) {
            const TRect cell = grid_->CellRect(c, r);
            // Hidden columns come back as an empty rectangle and are not drawn.
            if (cell.Width() <= 0) continue;
            const QRect q(cell.Left, cell.Top, cell.Width(), cell.Height());
            const bool fixed = c < grid_->getFixedCols() || r < grid_->getFixedRows();
            // Fixed cells are never shown as selected.
            const bool selected = !fixed && c == grid_->getCol() && r == grid_->getRow();
            p.fillRect(q, fixed ? kFijo : selected ? kResaltado : kFondo);
            p.setPen(kLinea3D);
            // QRect's right() is the last pixel inside: for a cell at 0 with width 64 it is 63, so
            // the line falls on 64, the pixel ColLeft leaves free between columns.
            p.drawLine(q.right() + 1, q.top(), q.right() + 1, q.bottom() + 1);
            p.drawLine(q.left(), q.bottom() + 1, q.right() + 1, q.bottom() + 1);
            p.setPen(!enabled ? kTextoInactivo : selected ? kTextoResaltado : kTexto);
            p.drawText(q.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                       QStr(grid_->getCells(c, r)));
        }
}

} // namespace vcl::detail

using vcl::detail::ControlAccess;
using vcl::detail::GridWidget;

// The widget is created as an argument of the base class, before this class's members exist. That
// is why grid_ is fetched in the body, and why the widths are filled in only here.
TStringGrid::TStringGrid(TComponent* owner) : TWinControl(owner, new GridWidget(this)) {
    grid_ = static_cast<GridWidget*>(widget());
    colWidths_.assign(static_cast<std::size_t>(colCount_), defaultColWidth_);
    SetBounds(0, 0, 320, 120);
}

// The editor goes first: its end-of-edit handlers call back here.
TStringGrid::~TStringGrid() {
    delete grid_->editor();
}

QWidget* TStringGrid::mouseWidget() const {
    return grid_->viewport();
}

void TStringGrid::ApplyEnabled() {
    // An editor left open would go on over a disabled grid. OpenEditor refuses to open one until
    // the grid is enabled again.
    if (!getEnabled()) CloseEditor();
    TWinControl::ApplyEnabled();
}

void TStringGrid::Redraw() {
    grid_->viewport()->update();
}

// ---- counts ----

void TStringGrid::setColCount(int count) {
    // At least one column stays free of the fixed ones, so there is always a cell to select: with
    // 2 fixed columns a count of 1 becomes 3.
    count = std::max(count, fixedCols_ + 1);
    if (count == colCount_) return;
    colCount_ = count;
    // Widths of removed columns are lost, and added columns start at the default. Cell text is not
    // trimmed, so it shows again when the count grows back.
    colWidths_.resize(static_cast<std::size_t>(count), defaultColWidth_);
    // A selection that was cut off moves to the last column. OnSelectCell is not asked, because
    // the old cell no longer exists.
    if (col_ >= colCount_) {
        CloseEditor();
        col_ = colCount_ - 1;
    }
    Redraw();
}

void TStringGrid::setRowCount(int count) {
    count = std::max(count, fixedRows_ + 1);
    if (count == rowCount_) return;
    rowCount_ = count;
    if (row_ >= rowCount_) {
        // Closed while row_ still names the cell that was being edited.
        CloseEditor();
        row_ = rowCount_ - 1;
    }
    Redraw();
}

void TStringGrid::setFixedCols(int count) {
    // Refused rather than adjusted, unlike setColCount: the fixed columns must leave at least one
    // other column.
    if (count < 0 || count >= colCount_)
        throw EInvalidGridOperation("Fixed column count must be less than column count");
    fixedCols_ = count;
    Initialize();
}

void TStringGrid::setFixedRows(int count) {
    if (count < 0 || count >= rowCount_)
        throw EInvalidGridOperation("Fixed row count must be less than row count");
    fixedRows_ = count;
    Initialize();
}

// As the original library does, a change of the fixed counts puts the selection on the first cell after them.
void TStringGrid::Initialize() {
    CloseEditor();
    col_ = fixedCols_;
    row_ = fixedRows_;
    Redraw();
}

// ---- cells ----

AnsiString TStringGrid::getCells(int col, int row) const {
    // A cell never written reads as empty. The column and row counts are not checked, so text
    // stored outside them can be read back.
    if (row < 0 || col < 0 || static_cast<std::size_t>(row) >= cells_.size()) return AnsiString();
    const auto& line = cells_[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(col) < line.size() ? line[static_cast<std::size_t>(col)] : AnsiString();
}

void TStringGrid::setCells(int col, int row, const AnsiString& text) {
    if (row < 0 || col < 0) return;
    // Storage grows only as far as the cells written, and each row has its own length. Writing
    // cell (3, 5) makes six rows, of which row 5 gets four entries and the new ones stay empty.
    if (static_cast<std::size_t>(row) >= cells_.size()) cells_.resize(static_cast<std::size_t>(row) + 1);
    auto& line = cells_[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= line.size()) line.resize(static_cast<std::size_t>(col) + 1);
    line[static_cast<std::size_t>(col)] = text;
    // Keeps an open editor in step when the program changes its cell. While the user types, the
    // texts are already equal and the editor is left alone; setting its text again would move the
    // caret to the end.
    if (grid_->Editing() && col == col_ && row == row_ && AStr(grid_->editor()->text()) != text)
        grid_->editor()->SetTextQuietly(QStr(text));
    Redraw();
}

// ---- sizes ----

void TStringGrid::setDefaultColWidth(int width) {
    defaultColWidth_ = std::max(0, width);
    // Overwrites widths set one by one with setColWidths.
    std::fill(colWidths_.begin(), colWidths_.end(), defaultColWidth_);
    Reposition();
}

void TStringGrid::setDefaultRowHeight(int height) {
    // At least 1, so rows cannot vanish the way columns can.
    rowHeight_ = std::max(1, height);
    Reposition();
}

int TStringGrid::getColWidths(int col) const {
    return col >= 0 && col < colCount_ ? colWidths_[static_cast<std::size_t>(col)] : 0;
}

void TStringGrid::setColWidths(int col, int width) {
    if (col < 0 || col >= colCount_) return;
    colWidths_[static_cast<std::size_t>(col)] = std::max(0, width);
    // Without a visible cell the editor has no place to be. The selection itself stays on the
    // column.
    if (width <= 0 && col == col_) CloseEditor();
    Reposition();
}

// A hidden column takes neither width nor line. With widths 64, hidden and 30, column 2 starts at
// 65 and the next one at 65 + 31 = 96.
int TStringGrid::ColLeft(int col) const {
    int x = 0;
    for (int c = 0; c < col; ++c)
        if (!IsHidden(c)) x += getColWidths(c) + kLinea;
    return x;
}

// Tests col itself before stepping, so callers pass the neighbour of the current column. Returns
// -1 when it runs off either end, and may return a fixed column.
int TStringGrid::NextShownCol(int col, int step) const {
    for (; col >= 0 && col < colCount_; col += step)
        if (!IsHidden(col)) return col;
    return -1;
}

// Gives either a real cell or -1 for both col and row, never a mixture.
void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = -1;
    row = -1;
    if (x < 0 || y < 0) return;
    for (int c = 0, left = 0; c < colCount_; ++c) {
        if (IsHidden(c)) continue;
        // The line counts as part of the cell to its left: with width 64, x = 64 is still column 0
        // and x = 65 is the next shown column.
        const int right = left + getColWidths(c) + kLinea;
        if (x < right) {
            col = c;
            break;
        }
        left = right;
    }
    const int r = y / (rowHeight_ + kLinea);
    if (r < rowCount_) row = r;
    if (col < 0 || row < 0) col = row = -1;
}

TRect TStringGrid::CellRect(int col, int row) const {
    if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_ || IsHidden(col)) return TRect();
    const int left = ColLeft(col);
    const int top = row * (rowHeight_ + kLinea);
    // Leaves out the line on the right and below. With a row height of 20, row 2 runs from 42 to
    // 62 and its line is at 62.
    return TRect(left, top, left + getColWidths(col), top + rowHeight_);
}

// The editor follows its cell when the columns or rows change size.
void TStringGrid::Reposition() {
    if (grid_->Editing()) {
        const TRect r = CellRect(col_, row_);
        grid_->editor()->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    }
    Redraw();
}

// ---- selection ----

bool TStringGrid::MoveTo(int col, int row) {
    // Staying put counts as success: OnSelectCell is not asked and an open editor stays open.
    if (col == col_ && row == row_) return true;
    if (col < fixedCols_ || col >= colCount_ || row < fixedRows_ || row >= rowCount_) return false;
    bool can = true;
    // The handler can refuse by clearing can. If it throws, Dispatch shows the error and can keeps
    // the value it had by then.
    if (OnSelectCell) vcl::Dispatch([&] { OnSelectCell(this, col, row, can); });
    if (!can) return false;
    // Closed before the selection changes, since the editor's text belongs to the cell at col_ and
    // row_.
    CloseEditor();
    col_ = col;
    row_ = row;
    Redraw();
    return true;
}

void TStringGrid::setCol(int col) {
    // An index out of range throws, while a move refused by OnSelectCell leaves the selection as
    // it was without an error.
    if (col < fixedCols_ || col >= colCount_) throw EInvalidGridOperation("Grid index out of range");
    MoveTo(col, row_);
}

void TStringGrid::setRow(int row) {
    if (row < fixedRows_ || row >= rowCount_) throw EInvalidGridOperation("Grid index out of range");
    MoveTo(col_, row);
}

void TStringGrid::setOptions(TGridOptions options) {
    options_ = options;
    if (!options_.Contains(goEditing)) CloseEditor();
}

// ---- editing ----

bool TStringGrid::getEditorMode() const {
    return grid_->Editing();
}

void TStringGrid::setEditorMode(bool open) {
    if (open)
        OpenEditor(nullptr);
    else
        CloseEditor();
}

// With typed the given text replaces the cell's content, as when the user starts typing on a
// selected cell. Without it the present text is loaded and selected in full. Does nothing when
// editing is off, the column is hidden or the grid is disabled.
void TStringGrid::OpenEditor(const AnsiString* typed) {
    if (!options_.Contains(goEditing) || IsHidden(col_) || !getEnabled()) return;
    vcl::detail::GridEditor* editor = grid_->Editor();
    const TRect r = CellRect(col_, row_);
    editor->setGeometry(r.Left, r.Top, r.Width(), r.Height());
    editor->SetTextQuietly(QStr(typed ? *typed : getCells(col_, row_)));
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    // The text was loaded quietly, so the first typed character has to be stored and reported by
    // hand.
    if (typed)
        EditorChanged(*typed);
    else
        editor->selectAll();
}

void TStringGrid::CloseEditor() {
    if (!grid_->Editing()) return;
    vcl::detail::GridEditor* editor = grid_->editor();
    // Asked before hide, which takes the focus away. The frame gets the focus only if the editor
    // had it, so closing does not pull it from another control.
    const bool hadFocus = editor->hasFocus();
    editor->hide();
    if (hadFocus) grid_->setFocus(Qt::OtherFocusReason);
}

void TStringGrid::EditorChanged(const AnsiString& text) {
    // Copied so that the handler's arguments keep naming the edited cell even if it moves the
    // selection.
    const int col = col_, row = row_;
    // Stored before the event, so a handler that reads the cell finds the new text.
    setCells(col, row, text);
    if (OnSetEditText) vcl::Dispatch([&] { OnSetEditText(this, col, row, text); });
}

// ---- the user ----

void TStringGrid::UserPress(TMouseButton button, TShiftState shift, int x, int y) {
    // While editing, the focus is left with the editor.
    if (!grid_->hasFocus() && !grid_->Editing()) grid_->setFocus(Qt::MouseFocusReason);
    if (button == mbLeft) {
        int col, row;
        MouseToCell(x, y, col, row);
        // Also false for a press outside the cells, where both are -1 and the fixed counts are at
        // least 0.
        if (col >= fixedCols_ && row >= fixedRows_) {
            // The first click on a cell selects it and a later one opens the editor.
            if (col == col_ && row == row_) {
                if (!grid_->Editing()) OpenEditor(nullptr);
            } else {
                MoveTo(col, row);
            }
        }
    }
    // Comes last, so the handler already sees the new selection.
    ControlAccess::MouseDown(this, button, shift, x, y);
}

void TStringGrid::UserRelease(TMouseButton button, TShiftState shift, int x, int y) {
    ControlAccess::MouseUp(this, button, shift, x, y);
    // A button released outside the viewport makes no click, so the user can drag away to cancel.
    // MouseUp is reported either way, and before Click.
    if (button == mbLeft && grid_->viewport()->rect().contains(x, y)) ControlAccess::Click(this);
    if (button == mbRight && ControlAccess::WantsContextPopup(this)) {
        bool handled = false;
        ControlAccess::ContextPopup(this, TPoint(x, y), handled);
    }
}

// Returns true when the key is used up. Arrow keys are used up even at the edge of the grid, so
// they do not travel on to the parent.
bool TStringGrid::UserKey(int vk, const AnsiString& text) {
    switch (vk) {
    case VK_UP:
        if (row_ - 1 >= fixedRows_) MoveTo(col_, row_ - 1);
        return true;
    case VK_DOWN:
        if (row_ + 1 < rowCount_) MoveTo(col_, row_ + 1);
        return true;
    case VK_LEFT:
        // Hidden columns are skipped: from column 3 with column 2 hidden the search gives 1. The
        // test turns away both a fixed column and the -1 of a failed search.
        if (const int c = NextShownCol(col_ - 1, -1); c >= fixedCols_) MoveTo(c, row_);
        return true;
    case VK_RIGHT:
        if (const int c = NextShownCol(col_ + 1, 1); c >= 0) MoveTo(c, row_);
        return true;
    case VK_F2:
        OpenEditor(nullptr);
        // Without goEditing the key is reported as unused and may serve someone else.
        return options_.Contains(goEditing);
    default:
        break;
    }
    // A single printable character starts an edit with that character. The cast matters for
    // characters above 0x7F, which are negative where char is signed; control characters such as
    // Tab or Escape fall below 0x20.
    if (text.Length() == 1 && static_cast<unsigned char>(text[1]) >= 0x20 && options_.Contains(goEditing)) {
        OpenEditor(&text);
        return true;
    }
    return false;
}
