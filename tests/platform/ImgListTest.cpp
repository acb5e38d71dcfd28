/*
 * Checks a list of 16 x 16 pictures: adding, copying out, replacing, deleting, drawing with
 * transparency and telling linked objects about changes. Pictures are loaded as bitmaps from the
 * fixture helpers, put in the list and mostly read back through copies, one pixel at a time.
 * Transparency shows only when a picture is drawn over something, so that test draws on a silver
 * target instead.
 */
#include "platform/vcl/ImgList.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/Controls.h"
#include "tests/platform/BitmapFixture.h"

#include <gtest/gtest.h>

namespace {

// Colour of the picture at index, read from a copy.
TColor ColourAt(const TImageList& list, int index, int x, int y) {
    // EXPECT and not ASSERT, because a fatal assertion can only be used in a function returning
    // void.
    TBitmap copy;
    EXPECT_TRUE(list.GetBitmap(index, &copy));
    return TCanvas(&copy).getPixel(x, y);
}

} // namespace

TEST(ImageList, AddsSixteenBySixteenPicturesAndCutsAStripIntoCells) {
    TempDir dir;
    TImageList list(nullptr);
    TBitmap red, strip;
    fixture::LoadSolid(red, dir, 16, 16, clRed);
    // 48 pixels make three cells: x 0 to 15 blue, 16 to 31 lime, 32 to 47 yellow.
    fixture::LoadBitmap(strip, dir, 48, 16, [](int x, int) {
        return x < 16 ? clBlue : x < 32 ? clLime : clYellow;
    });

    EXPECT_EQ(list.Add(&red, nullptr), 0);
    // Returns the index of the first cell added; the other two follow, giving 1 + 3 = 4 pictures.
    EXPECT_EQ(list.Add(&strip, nullptr), 1);
    ASSERT_EQ(list.getCount(), 4);
    EXPECT_EQ(ColourAt(list, 0, 8, 8), clRed);
    // Strip pixel x = 15, the last blue one. With the lime check at x = 16 it catches a cut that
    // is off by one.
    EXPECT_EQ(ColourAt(list, 1, 15, 15), clBlue);
    EXPECT_EQ(ColourAt(list, 2, 0, 0), clLime);
    EXPECT_EQ(ColourAt(list, 3, 15, 0), clYellow);

    TBitmap copy;
    ASSERT_TRUE(list.GetBitmap(0, &copy));
    EXPECT_EQ(copy.getWidth(), 16);
    EXPECT_EQ(copy.getHeight(), 16);
    // An index past the end gives false here, whereas Delete and Replace throw for one.
    EXPECT_FALSE(list.GetBitmap(4, &copy));
    EXPECT_EQ(list.Add(nullptr, nullptr), -1);
    EXPECT_EQ(list.getCount(), 4);
}

TEST(ImageList, DeleteMovesEveryLaterPictureDownOneIndex) {
    TempDir dir;
    TImageList list(nullptr);
    const TColor colours[] = {clRed, clLime, clBlue, clYellow};
    for (TColor c : colours) {
        TBitmap b;
        fixture::LoadSolid(b, dir, 16, 16, c);
        list.Add(&b, nullptr);
    }
    // Linked after the four additions, so the count covers the deletion alone.
    int changes = 0;
    TChangeLink link;
    link.OnChange = [&] { ++changes; };
    list.RegisterChanges(&link);

    // Lime goes, blue moves from 2 to 1 and yellow from 3 to 2.
    list.Delete(1);
    ASSERT_EQ(list.getCount(), 3);
    EXPECT_EQ(ColourAt(list, 0, 0, 0), clRed);
    EXPECT_EQ(ColourAt(list, 1, 0, 0), clBlue);
    EXPECT_EQ(ColourAt(list, 2, 0, 0), clYellow);
    EXPECT_EQ(changes, 1);

    EXPECT_THROW(list.Delete(3), EInvalidOperation);
    EXPECT_THROW(list.Delete(-1), EInvalidOperation);
    EXPECT_EQ(list.getCount(), 3);
}

// The program's colour icons: image 0 copied, a filled rectangle drawn on the copy, added or put back.
TEST(ImageList, CopyDrawnOnAndReplacedChangesOnlyThatPicture) {
    TempDir dir;
    TImageList list(nullptr);
    TBitmap white;
    fixture::LoadSolid(white, dir, 16, 16, clWhite);
    list.Add(&white, nullptr);
    list.Add(&white, nullptr);

    TBitmap icon;
    ASSERT_TRUE(list.GetBitmap(0, &icon));
    TCanvas canvas(&icon);
    canvas.getPen()->setColor(clGreen);
    canvas.getBrush()->setColor(clGreen);
    // Right and bottom are exclusive, so x 2 to 9 and y 6 to 14 are filled. Pen and brush share a
    // colour, so the outline looks like the inside.
    canvas.Rectangle(2, 6, 10, 15);
    EXPECT_EQ(ColourAt(list, 0, 5, 10), clWhite) << "the copy is not the list's picture";

    list.Replace(1, &icon, nullptr);
    EXPECT_EQ(ColourAt(list, 1, 2, 6), clGreen);
    EXPECT_EQ(ColourAt(list, 1, 9, 14), clGreen);
    EXPECT_EQ(ColourAt(list, 1, 10, 14), clWhite) << "right edge is outside";
    EXPECT_EQ(ColourAt(list, 1, 9, 15), clWhite) << "bottom edge is outside";
    EXPECT_EQ(ColourAt(list, 1, 1, 6), clWhite);
    EXPECT_EQ(ColourAt(list, 0, 5, 10), clWhite);
    EXPECT_THROW(list.Replace(2, &icon, nullptr), EInvalidOperation);
}

TEST(ImageList, MaskAndMaskColourMakePixelsTransparentWhenDrawn) {
    TempDir dir;
    TImageList list(nullptr);
    TBitmap picture, mask;
    fixture::LoadSolid(picture, dir, 16, 16, clRed);
    // White in the mask's left half: transparent there.
    fixture::LoadBitmap(mask, dir, 16, 16, [](int x, int) { return x < 8 ? clWhite : clBlack; });
    list.Add(&picture, &mask);
    TBitmap keyed;
    // Bottom-left pixel fuchsia: clDefault takes it as the transparent colour.
    fixture::LoadBitmap(keyed, dir, 16, 16, [](int x, int y) {
        return x == 0 && y == 15 ? clFuchsia : y < 4 ? clFuchsia : clBlue;
    });
    list.AddMasked(&keyed, clDefault);

    TBitmap target;
    fixture::LoadSolid(target, dir, 32, 16, clSilver);
    TCanvas canvas(&target);
    list.Draw(&canvas, 0, 0, 0);
    // Drawn 16 to the right, so target pixel (20, 2) is picture pixel (4, 2), in the fuchsia band,
    // and (20, 8) is (4, 8), which is blue.
    list.Draw(&canvas, 16, 0, 1);
    EXPECT_EQ(canvas.getPixel(3, 3), clSilver);
    EXPECT_EQ(canvas.getPixel(12, 3), clRed);
    EXPECT_EQ(canvas.getPixel(20, 2), clSilver);
    EXPECT_EQ(canvas.getPixel(20, 8), clBlue);
}

TEST(ImageList, ControlsDrawingFromAListHearOfItsEnd) {
    // On the heap, so the list can be destroyed while the link is still alive.
    auto* list = new TImageList(nullptr);
    TChangeLink link;
    bool released = false;
    link.OnRelease = [&] { released = true; };
    list->RegisterChanges(&link);
    delete list;
    EXPECT_TRUE(released);
    // The link must drop its pointer, or it would keep the address of a destroyed list.
    EXPECT_EQ(link.getSender(), nullptr);
}
