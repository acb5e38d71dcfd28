/*
 * Checks that a page control shows one page at a time and that sheets and control stay
 * consistently linked when one is deleted or a sheet moves away. The tests build a fresh
 * DosPaginas, drive it through setActivePage, setPageControl or delete, then read back page
 * counts, the active page and, in places, whether the buttons show.
 */
#include "platform/vcl/PageControl.h"

#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TestingInput.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

void ClickCentre(TControl* c) {
    // Coordinates are relative to the control: an 80 x 25 button is clicked at (40, 12).
    vcl::testing::MouseClick(c, mbLeft, TShiftState(), c->getWidth() / 2, c->getHeight() / 2);
}

// Two pages with a button each at the same place; the owner deletes them in reverse order.
struct DosPaginas {
    DosPaginas() : owner(nullptr) {
        pages = new TPageControl(&owner);
        for (int i = 0; i < 2; ++i) {
            sheet[i] = new TTabSheet(&owner);
            sheet[i]->setPageControl(pages);
            sheet[i]->setCaption(i == 0 ? "Motor drives" : "Sensors");
            button[i] = new TButton(&owner);
            button[i]->setParent(sheet[i]);
            button[i]->SetBounds(20, 20, 80, 25);
            // The handler captures this, so the fixture must stay where it was constructed; i is
            // copied, so each button counts in its own slot.
            button[i]->OnClick = [this, i](TObject*) { ++clicks[i]; };
        }
        vcl::testing::ShowAlone(pages, 300, 200);
    }
    TComponent owner;
    TPageControl* pages;
    TTabSheet* sheet[2];
    TButton* button[2];
    int clicks[2] = {0, 0};
};

TEST(PageControl, OnlyTheActivePageShowsAndTheFirstToJoinStartsActive) {
    DosPaginas d;
    ASSERT_EQ(d.pages->getPageCount(), 2);
    EXPECT_EQ(d.pages->getActivePage(), d.sheet[0]);
    EXPECT_EQ(d.sheet[1]->getPageIndex(), 1);
    EXPECT_EQ(d.sheet[1]->getParent(), d.pages);
    EXPECT_TRUE(d.button[0]->getShowing());
    EXPECT_FALSE(d.button[1]->getShowing());
    EXPECT_FALSE(d.sheet[1]->getVisible());

    d.pages->setActivePage(d.sheet[1]);
    EXPECT_EQ(d.pages->getActivePageIndex(), 1);
    EXPECT_TRUE(d.button[1]->getShowing());
    EXPECT_FALSE(d.button[0]->getShowing());
    ClickCentre(d.button[1]);
    EXPECT_EQ(d.clicks[1], 1);

    d.pages->setVisible(false);
    EXPECT_FALSE(d.button[1]->getShowing()) << "hiding the control hides every page";
}

TEST(PageControl, EitherMayBeDeletedFirst) {
    {
        DosPaginas d;
        d.pages->setActivePage(d.sheet[1]);
        // The sheet has to leave its owner's list too, or the owner would delete it again at the
        // end of the block.
        delete d.sheet[1];
        EXPECT_EQ(d.pages->getPageCount(), 1);
        EXPECT_EQ(d.pages->getActivePage(), d.sheet[0]);
        EXPECT_TRUE(d.button[0]->getShowing());
    }
    {
        DosPaginas d;
        // The sheets belong to owner, not to pages, so they outlive the control and must drop
        // their pointer to it.
        delete d.pages;
        EXPECT_EQ(d.sheet[0]->getPageControl(), nullptr);
        EXPECT_EQ(d.sheet[0]->getPageIndex(), -1);
        d.sheet[0]->setCaption("still here");
    }
}

TEST(PageControl, ASheetMovesBetweenPageControls) {
    DosPaginas d;
    TPageControl other(nullptr);
    d.sheet[0]->setPageControl(&other);
    EXPECT_EQ(d.pages->getPageCount(), 1);
    EXPECT_EQ(d.pages->getPage(0), d.sheet[1]);
    EXPECT_EQ(other.getActivePage(), d.sheet[0]);
    d.pages->setActivePage(d.sheet[0]); // not one of its pages
    EXPECT_EQ(d.pages->getActivePage(), d.sheet[1]);
    d.sheet[0]->setPageControl(nullptr);
    EXPECT_EQ(other.getPageCount(), 0);
    EXPECT_EQ(other.getActivePage(), nullptr);
}

} // namespace
