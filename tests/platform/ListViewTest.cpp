/*
 * Checks a list view with columns: its rows and their data, updates in bulk, column widths,
 * pictures, grid lines and row selection. Rows are made with Fila and followed by pointer, since
 * their indices change when an earlier one is deleted. What is drawn is judged from captured
 * pictures, at positions worked out from a row's DisplayRect and the column widths. Pending
 * messages are processed before those captures so that they show the latest state.
 */
#include "platform/vcl/ListView.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TestingInput.h"
#include "tests/platform/BitmapFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two columns, shown on its own.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The first column covers x 0 to 89 and the second 90 to 209, which fits in the width of
        // 260. The pixel positions in the tests rely on these widths.
        TListColumn* a = view.getColumns()->Add();
        a->setCaption("Time");
        a->setWidth(90);
        TListColumn* b = view.getColumns()->Add();
        b->setCaption("Position");
        b->setWidth(120);
        b->setAlignment(taRightJustify);
        vcl::testing::ShowAlone(&view, 260, 200);
    }

    // The view's collection creates the row; the pointer returned is of use only until that row is
    // deleted or the items are cleared.
    TListItem* Fila(const std::string& caption, const std::string& sub) {
        TListItem* item = view.getItems()->Add();
        item->setCaption(AnsiString(caption));
        item->getSubItems()->Add(AnsiString(sub));
        return item;
    }

    // Pixels darker than the background inside r of what the view draws now.
    int Tinta(const TRect& r) {
        // Lets pending repaints run first, otherwise the capture could show the state before the
        // last change.
        Application->ProcessMessages();
        TBitmap foto;
        vcl::testing::Capture(&view, &foto);
        TCanvas lienzo(&foto);
        // The low byte of a TColor is its red part, so black text (0) counts and a white
        // background (255) does not.
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if ((lienzo.getPixel(x, y) & 0xFF) < 128) ++n;
        return n;
    }

    TListView view{nullptr};
};

TEST_F(ListViewTest, ItemsKeepCaptionSubItemsPictureIndexAndDataAndRenumberWhenOneGoes) {
    int dato = 7;
    TListItem* a = Fila("0", "1.5");
    TListItem* b = Fila("0.01", "3");
    TListItem* c = Fila("0.02", "4.5");
    b->setData(&dato);
    b->setImageIndex(2);
    EXPECT_EQ(view.getItems()->getCount(), 3);
    EXPECT_EQ(view.getItems()->getItem(1), b);
    EXPECT_EQ((*view.getItems())[1]->getSubItems()->getString(0), "3");
    EXPECT_EQ(b->getData(), &dato);
    EXPECT_EQ(b->getImageIndex(), 2);
    EXPECT_EQ(a->getImageIndex(), -1) << "no picture unless given";
    EXPECT_EQ(c->getListView(), &view);

    // b moves from index 1 to 0 and c from 2 to 1, while the pointers to them stay good.
    a->Delete();
    EXPECT_EQ(view.getItems()->getCount(), 2);
    EXPECT_EQ(b->getIndex(), 0);
    EXPECT_EQ(c->getIndex(), 1);
    // Two rows are left, so index 2 is the first past the end.
    EXPECT_THROW(view.getItems()->getItem(2), EListError);
    EXPECT_THROW(view.getItems()->Delete(-1), EListError);
    EXPECT_THROW(view.getColumns()->getItem(2), EListError);
    EXPECT_NE(c->DisplayRect(), TRect()) << "the rows left are shown";

    view.getItems()->Clear();
    EXPECT_EQ(view.getItems()->getCount(), 0);
}

TEST_F(ListViewTest, RowsAddedDuringAnUpdateAreShownOnlyAtItsEndAndKeepTheWidthsTheUserLeft) {
    view.getColumns()->getItem(0)->setWidth(70); // as if dragged
    view.getItems()->BeginUpdate();
    // Updates nest: the first EndUpdate only closes this inner one, and the rows appear after the
    // second.
    view.getItems()->BeginUpdate();
    TListItem* primera = nullptr;
    // The sub-item is twice the row number, so row 99999 must carry "199998".
    for (int k = 0; k < 100000; ++k) {
        TListItem* item = Fila(std::to_string(k), std::to_string(2 * k));
        if (k == 0) primera = item;
    }
    view.getItems()->EndUpdate();
    EXPECT_EQ(primera->DisplayRect(), TRect()) << "still inside the outer update";
    view.getItems()->EndUpdate();

    const TRect fila = primera->DisplayRect();
    ASSERT_NE(fila, TRect());
    EXPECT_EQ(fila.Top, 0);
    EXPECT_EQ(fila.Width(), 70 + 120);
    EXPECT_EQ(view.getColumns()->getItem(0)->getWidth(), 70);
    EXPECT_EQ(view.getItems()->getItem(99999)->DisplayRect(), TRect()) << "out of view";
    EXPECT_EQ(view.getItems()->getItem(99999)->getSubItems()->getString(0), "199998");
    // The caption in the first column, the right-aligned sub-item at the right end of the second.
    EXPECT_GT(Tinta(TRect(0, fila.Top, 30, fila.Bottom)), 0);
    // The second column now runs from x 70 to 189. Ink in its last 30 pixels and none in its first
    // 60 shows that the text is aligned to the right.
    EXPECT_GT(Tinta(TRect(70 + 90, fila.Top, 70 + 120, fila.Bottom)), 0);
    EXPECT_EQ(Tinta(TRect(70, fila.Top, 70 + 60, fila.Bottom)), 0);

    view.getItems()->BeginUpdate();
    view.getItems()->Clear();
    Tinta(TRect(0, fila.Top, 30, fila.Bottom)); // a repaint inside the update finds no items
    view.getItems()->EndUpdate();
    // The area where the first row stood must be blank once the update ends.
    EXPECT_EQ(Tinta(TRect(0, fila.Top, 70 + 120, fila.Bottom)), 0);
}

TEST_F(ListViewTest, AColumnOfWidthZeroIsHiddenAndAChangedRowIsDrawnAgain) {
    TListItem* item = Fila("", "");
    const TRect fila = item->DisplayRect();
    // An empty row has no ink, so what is counted later comes from the new texts.
    EXPECT_EQ(Tinta(fila), 0);
    item->setCaption("12345");
    EXPECT_GT(Tinta(TRect(0, fila.Top, 90, fila.Bottom)), 0);
    item->getSubItems()->setString(0, "678");
    EXPECT_GT(Tinta(TRect(90, fila.Top, 210, fila.Bottom)), 0);

    // Only the second column is left, so the row is 120 wide. A width above zero brings the first
    // one back.
    view.getColumns()->getItem(0)->setWidth(0);
    EXPECT_EQ(view.getColumns()->getItem(0)->getWidth(), 0);
    EXPECT_EQ(item->DisplayRect().Width(), 120);
    view.getColumns()->getItem(0)->setWidth(40);
    EXPECT_EQ(view.getColumns()->getItem(0)->getWidth(), 40);
}

TEST_F(ListViewTest, TheItemsPictureFromSmallImagesIsDrawnBeforeItsCaption) {
    TempDir dir;
    TImageList imagenes(nullptr);
    TBitmap rojo, azul;
    fixture::LoadSolid(rojo, dir, 16, 16, clRed);
    fixture::LoadSolid(azul, dir, 16, 16, clBlue);
    imagenes.Add(&rojo, nullptr);
    imagenes.Add(&azul, nullptr);
    view.setSmallImages(&imagenes);
    TListItem* item = Fila("x", "y");
    // Index 1 is the blue picture; finding only red would mean that the wrong one was drawn.
    item->setImageIndex(1);
    Application->ProcessMessages();

    const TRect fila = item->DisplayRect();
    TBitmap foto;
    vcl::testing::Capture(&view, &foto);
    TCanvas lienzo(&foto);
    bool azulVisto = false;
    // Scans 30 pixels along the middle of the row, so the test does not depend on the exact left
    // margin of the picture.
    for (int x = 0; x < 30 && !azulVisto; ++x)
        azulVisto = lienzo.getPixel(x, (fila.Top + fila.Bottom) / 2) == clBlue;
    EXPECT_TRUE(azulVisto);
}

TEST_F(ListViewTest, GridLinesAreDrawnBetweenColumnsOnlyWhenAskedFor) {
    TListItem* item = Fila("", "");
    const TRect fila = item->DisplayRect();
    // Reads x = 89, the last pixel of the 90-wide first column, from a new capture on each call.
    auto gris = [&] {
        Application->ProcessMessages();
        TBitmap foto;
        vcl::testing::Capture(&view, &foto);
        TCanvas lienzo(&foto);
        return lienzo.getPixel(89, (fila.Top + fila.Bottom) / 2) == TColor(0xC0C0C0);
    };
    EXPECT_FALSE(gris());
    view.setGridLines(true);
    EXPECT_TRUE(gris()) << "the line at the right end of column 0";
    view.setGridLines(false);
    EXPECT_FALSE(gris());
}

TEST_F(ListViewTest, WithRowSelectAClickSelectsTheWholeRowAndOnlyOne) {
    Fila("a", "1");
    TListItem* b = Fila("b", "2");
    TListItem* c = Fila("c", "3");
    auto clic = [&](TListItem* item) {
        // x = 150 lies in the second column, away from the caption, so a selection made here comes
        // from the row as a whole.
        const TRect r = item->DisplayRect();
        vcl::testing::MouseClick(&view, mbLeft, TShiftState(), 150, (r.Top + r.Bottom) / 2);
    };
    clic(b);
    EXPECT_EQ(view.getSelected(), nullptr) << "no selection without RowSelect";
    view.setRowSelect(true);
    clic(b);
    EXPECT_EQ(view.getSelected(), b) << "a click in the second column selects the row";
    clic(c);
    EXPECT_EQ(view.getSelected(), c);
    view.setSelected(nullptr);
    EXPECT_EQ(view.getSelected(), nullptr);
    view.setSelected(b);
    EXPECT_EQ(view.getSelected(), b);
    // c is not the selected row, so its removal comes first and b is still selected when it is
    // deleted itself.
    c->Delete();
    b->Delete();
    EXPECT_EQ(view.getSelected(), nullptr) << "the selected row deleted";
}

} // namespace
