/*
 * Drives a string grid through its setters and through simulated clicks and keys, then checks
 * where cells lie, what is selected, what is edited and what is drawn. The fixture shows a small
 * grid with the same layout before each test, and the pixel positions expected further down follow
 * from that layout. Tests that care about order install handlers that append to a local vector and
 * compare the whole vector with a fixed sequence, so an extra, lost or reordered event fails them.
 * Others read the selection back after each step or sample colours from a captured picture.
 */
#include "platform/vcl/Grids.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using vcl::testing::ClickCell;
using vcl::testing::PressKey;
using vcl::testing::TypeIntoCell;
using vcl::testing::TypeText;

namespace {

// Four columns of 40 pixels and five rows of 20, one title row, no title column, shown on its own.
class GridTest : public ::testing::Test {
protected:
    // Each column takes 40 + 1 pixels and each row 20 + 1, so the cells cover 164 x 105 and fit in
    // the 200 x 130 shown. Changing the sizes here shifts the coordinates the tests expect.
    void SetUp() override {
        grid.setColCount(4);
        grid.setRowCount(5);
        grid.setFixedCols(0);
        grid.setFixedRows(1);
        grid.setDefaultColWidth(40);
        grid.setDefaultRowHeight(20);
        grid.setOptions(TGridOptions() << goEditing);
        vcl::testing::ShowAlone(&grid, 200, 130);
    }

    // Column first, then row, the same order as the arguments of MouseToCell and OnSelectCell.
    std::pair<int, int> Selected() const { return {grid.getCol(), grid.getRow()}; }

    // Handlers set by the tests capture locals by reference, and the grid outlives those locals,
    // so they are good only until the test body ends.
    TStringGrid grid{nullptr};
};

TEST_F(GridTest, TextsOutsideTheRowCountAreKeptAndShownAgainWhenItGrowsBack) {
    grid.setCells(2, 4, "kept");
    grid.setCells(1, 7, "beyond");
    // A negative column must be accepted without an exception.
    grid.setCells(-1, 2, "nowhere");
    // Puts the selection on the last row, so cutting the grid to two rows has to move it: from (0,
    // 4) to (0, 1).
    grid.setRow(4);
    grid.setRowCount(2);
    EXPECT_EQ(Selected(), std::make_pair(0, 1)) << "the selection moves into what is left";
    EXPECT_EQ(grid.CellRect(2, 4), TRect()) << "no longer shown";
    EXPECT_EQ(grid.getCells(2, 4), "kept");

    // Eight rows make 7 the last index, which brings back both the text cut off at row 4 and the
    // one written at row 7 while the grid had five rows.
    grid.setRowCount(8);
    EXPECT_EQ(grid.getCells(2, 4), "kept");
    EXPECT_EQ(grid.getCells(1, 7), "beyond");
    EXPECT_EQ(grid.getCells(3, 3), "") << "never written";
    // Row 7 would start at 7 * 21 = 147, past the 130 pixels of height shown, and still has to
    // report a rectangle.
    EXPECT_NE(grid.CellRect(1, 7), TRect());
}

TEST_F(GridTest, MouseToCellAndCellRectAgreeAndAHiddenColumnTakesNoRoom) {
    grid.setColWidths(1, 0);
    // Cells are 40 x 20 with a one-pixel line right of and below each.
    EXPECT_EQ(grid.CellRect(0, 0), TRect(0, 0, 40, 20));
    // Column 1 gives up its line as well as its width, so column 2 starts at 40 + 1 = 41. Row 3
    // starts at 3 * 21 = 63.
    EXPECT_EQ(grid.CellRect(2, 3), TRect(41, 63, 81, 83));
    EXPECT_EQ(grid.CellRect(1, 2), TRect()) << "hidden";
    EXPECT_EQ(grid.CellRect(4, 1), TRect()) << "no such column";

    struct Caso {
        int x, y, col, row;
        const char* why;
    };
    // The three visible columns span 3 * 41 = 123 pixels and the five rows 5 * 21 = 105, so (122,
    // 104) is the last pixel inside, while x = 123 and y = 105 are the first outside.
    const Caso casos[] = {
        {0, 0, 0, 0, "top left corner"},
        {40, 20, 0, 0, "the lines belong to the cell before them"},
        {41, 21, 2, 1, "column 1 is hidden, so the next pixel is column 2"},
        {122, 104, 3, 4, "last cell, on its lines"},
        {123, 50, -1, -1, "right of the last column"},
        {10, 105, -1, -1, "below the last row"},
        {-1, 5, -1, -1, "left of the grid"},
    };
    for (const Caso& c : casos) {
        // Starts from 7, which no case expects, so a call that left the outputs untouched would
        // fail, also where -1 is due.
        int col = 7, row = 7;
        grid.MouseToCell(c.x, c.y, col, row);
        EXPECT_EQ(std::make_pair(col, row), std::make_pair(c.col, c.row)) << c.why;
    }

    grid.setCol(0);
    PressKey(&grid, VK_RIGHT);
    EXPECT_EQ(grid.getCol(), 2) << "the keys step over a hidden column";
    grid.setColWidths(1, 40);
    EXPECT_EQ(grid.CellRect(1, 2), TRect(41, 42, 81, 62)) << "shown again";
}

TEST_F(GridTest, EveryMoveByCodeMouseOrKeyAsksOnSelectCellAndAVetoLeavesTheSelection) {
    std::vector<std::pair<int, int>> asked;
    // Records the question before answering it, so refused moves appear in the list too.
    grid.OnSelectCell = [&](TObject* sender, int col, int row, bool& can) {
        EXPECT_EQ(sender, &grid);
        asked.emplace_back(col, row);
        can = col != 2; // column 2 is never selected
    };
    grid.setCol(1);
    EXPECT_EQ(Selected(), std::make_pair(1, 1));
    grid.setCol(2);
    EXPECT_EQ(Selected(), std::make_pair(1, 1)) << "refused in code";
    // Row 1 is already current, so this must add nothing to the list.
    grid.setRow(1);
    ClickCell(&grid, mbLeft, 3, 3);
    EXPECT_EQ(Selected(), std::make_pair(3, 3));
    ClickCell(&grid, mbLeft, 2, 4);
    EXPECT_EQ(Selected(), std::make_pair(3, 3)) << "refused by the mouse";
    // The key asks for (2, 3) and stops at the refusal. It does not go on to column 1, unlike with
    // a hidden column.
    PressKey(&grid, VK_LEFT);
    EXPECT_EQ(Selected(), std::make_pair(3, 3)) << "refused by the keys";
    PressKey(&grid, VK_DOWN);
    EXPECT_EQ(Selected(), std::make_pair(3, 4));
    ClickCell(&grid, mbLeft, 1, 0);
    ClickCell(&grid, mbRight, 0, 2);
    EXPECT_EQ(Selected(), std::make_pair(3, 4)) << "neither the title row nor the right button selects";

    // In order: setCol(1), setCol(2) refused, click on (3, 3), click on (2, 4) refused, Left
    // refused, Down. The clicks on (1, 0) and (0, 2) are absent because they must not even ask.
    const std::vector<std::pair<int, int>> esperados = {{1, 1}, {2, 1}, {3, 3}, {2, 4}, {2, 3}, {3, 4}};
    EXPECT_EQ(asked, esperados) << "staying on the same cell asks nothing";
    // Row 0 is the title row and column 4 is one past the last, and neither can be selected from
    // code.
    EXPECT_THROW(grid.setRow(0), EInvalidGridOperation);
    EXPECT_THROW(grid.setCol(4), EInvalidGridOperation);
}

TEST_F(GridTest, EditingInPlaceFiresOnSetEditTextForEveryTypedChangeWithTheCellAlreadyUpdated) {
    grid.setCells(1, 2, "old");
    std::vector<std::string> seen;
    grid.OnSetEditText = [&](TObject*, int col, int row, const AnsiString& value) {
        EXPECT_EQ(std::make_pair(col, row), std::make_pair(1, 2));
        // Compares inside the event, which is what proves the cell is written before the handler
        // runs.
        EXPECT_EQ(grid.getCells(col, row), value);
        seen.push_back(value.str());
    };
    // The first value seen is "2" and not "old2", so typing starts from an empty text instead of
    // adding to the old one.
    TypeIntoCell(&grid, 1, 2, "2.5");
    EXPECT_FALSE(grid.getEditorMode()) << "Enter closes the editor";
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "2.", "2.5"}));

    // A character typed on the selected cell replaces its text; the editor stays open for the next ones.
    seen.clear();
    TypeText(&grid, "7");
    EXPECT_TRUE(grid.getEditorMode());
    TypeText(&grid, "5");
    EXPECT_EQ(seen, (std::vector<std::string>{"7", "75"}));
    // The editor is still open after "75". Closing it must not write that text back over the "9".
    grid.setCells(1, 2, "9");
    PressKey(&grid, VK_DOWN);
    EXPECT_FALSE(grid.getEditorMode()) << "leaving the row ends the edit";
    EXPECT_EQ(grid.getCells(1, 2), "9") << "a text set in code while editing stays";
    EXPECT_EQ(Selected(), std::make_pair(1, 3));

    grid.setOptions(TGridOptions());
    seen.clear();
    TypeText(&grid, "1");
    // VK_F1 + 1 is the code of F2. Neither it nor a character may open the editor once the options
    // are empty.
    PressKey(&grid, VK_F1 + 1);
    EXPECT_FALSE(grid.getEditorMode()) << "without goEditing";
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(grid.getCells(1, 3), "");
}

TEST_F(GridTest, MouseDownComesAfterTheSelectionAndTheRightButtonsReleaseAsksForTheMenu) {
    std::vector<std::string> events;
    grid.OnMouseDown = [&](TObject*, TMouseButton button, TShiftState, int x, int y) {
        // The selection is read while the event runs, so the logged text shows whether it had
        // already moved to the clicked cell.
        int col, row;
        grid.MouseToCell(x, y, col, row);
        events.push_back((button == mbLeft ? "left " : "right ") + std::to_string(col) + "," +
                         std::to_string(row) + " selected " + std::to_string(grid.getCol()) + "," +
                         std::to_string(grid.getRow()));
    };
    TPopupMenu menu(nullptr);
    menu.getItems()->Add(new TMenuItem(&menu));
    grid.OnContextPopup = [&](TObject*, TPoint at, bool& handled) {
        int col, row;
        grid.MouseToCell(at.X, at.Y, col, row);
        events.push_back("menu " + std::to_string(col) + "," + std::to_string(row));
        // A right click on row 0 still logs its "menu" entry, but the menu stays closed, so two
        // entries go with one popup.
        handled = row == 0; // no menu over the titles
    };
    grid.setPopupMenu(&menu);
    // The popup count lives in the testing helpers and not in the fixture, so it is cleared before
    // counting.
    vcl::testing::ResetPopups();

    ClickCell(&grid, mbLeft, 2, 3);
    ClickCell(&grid, mbRight, 1, 4);
    ClickCell(&grid, mbRight, 1, 0);
    const std::vector<std::string> esperados = {"left 2,3 selected 2,3", "right 1,4 selected 2,3", "menu 1,4",
                                                "right 1,0 selected 2,3", "menu 1,0"};
    EXPECT_EQ(events, esperados);
    EXPECT_EQ(vcl::testing::PopupCount(), 1) << "the handler kept the menu over the titles";
    EXPECT_EQ(menu.getPopupComponent(), &grid);
    // The menu is a local and goes before the fixture's grid, so the grid lets go of it first.
    grid.setPopupMenu(nullptr);
}

TEST_F(GridTest, TheSelectedCellIsDrawnHighlighted) {
    auto fondo = [&](int col, int row) {
        // A new picture is taken on each call, so the result follows the selection of that moment.
        TBitmap picture;
        vcl::testing::Capture(&grid, &picture);
        TCanvas canvas(&picture);
        const TRect r = grid.CellRect(col, row);
        // Right and Bottom lie just outside the cell: (1, 2) has the rectangle (41, 42, 81, 62),
        // and the pixel read is (78, 59).
        return canvas.getPixel(r.Right - 3, r.Bottom - 3); // away from the text
    };
    grid.setCol(1);
    grid.setRow(2);
    const TColor seleccionada = fondo(1, 2);
    const TColor otra = fondo(2, 3);
    const TColor titulo = fondo(1, 0);
    EXPECT_NE(seleccionada, otra);
    EXPECT_NE(titulo, otra) << "the title row has a look of its own";
    grid.setCol(2);
    grid.setRow(3);
    EXPECT_EQ(fondo(2, 3), seleccionada) << "the highlight follows the selection";
    EXPECT_EQ(fondo(1, 2), otra);
}

TEST_F(GridTest, ADisabledGridTakesNoInput) {
    int selects = 0, edits = 0, downs = 0;
    grid.OnSelectCell = [&](TObject*, int, int, bool&) { ++selects; };
    grid.OnSetEditText = [&](TObject*, int, int, const AnsiString&) { ++edits; };
    grid.OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    // This move, made while enabled, is the one select counted below. Opening the editor without
    // typing must not count as an edit.
    grid.setCol(1);
    grid.setEditorMode(true);
    ASSERT_TRUE(grid.getEditorMode());
    grid.setEnabled(false);
    EXPECT_FALSE(grid.getEditorMode()) << "disabling ends the edit";
    ClickCell(&grid, mbLeft, 3, 3);
    PressKey(&grid, VK_DOWN);
    TypeText(&grid, "5");
    EXPECT_EQ(Selected(), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(selects, edits), std::make_pair(1, 0));
    EXPECT_EQ(downs, 0);

    grid.setEnabled(true);
    TypeIntoCell(&grid, 3, 3, "5");
    EXPECT_EQ(grid.getCells(3, 3), "5");
    // One more of each than before: the move to (3, 3) and the single character typed there.
    EXPECT_EQ(std::make_pair(selects, edits), std::make_pair(2, 1));
}

} // namespace
