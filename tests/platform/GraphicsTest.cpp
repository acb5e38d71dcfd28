/*
 * Checks that pictures survive saving and loading, that failures leave the old picture and files
 * untouched, and that rectangles cover the right pixels. The picture tests build small bitmaps
 * byte by byte with TwoColourBmp, pass them through files in a temporary folder, and read single
 * pixels back with BmpPixel, so the expected colours do not depend on the classes under test.
 */
#include "platform/vcl/Graphics.h"

#include "platform/vcl/Canvas.h"
#include "platform/vcl/ExtCtrls.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

struct Rgb {
    int r, g, b;
};

// Stores the low byte first, as BMP headers require: 24 becomes 0x18, 0x00. The buffer must
// already reach past at + 1.
void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}
std::int32_t Get32(const Bytes& b, std::size_t at) {
    // The top byte is made unsigned before the shift, since a value of 128 or more would not fit a
    // signed int there; the final cast brings back negative numbers such as a top-down height.
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     std::uint32_t(b[at + 3]) << 24);
}

// A 24-bit bottom-up BMP: the left half one colour, the right half another.
Bytes TwoColourBmp(int width, int height, Rgb left, Rgb right) {
    // Rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes (15 + 3) / 4
    // * 4 = 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    Bytes b(54 + static_cast<std::size_t>(stride) * height, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    // Pixels begin after the 14-byte file header and the 40-byte info header, so at 54.
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, width);
    Put32(b, 22, height);
    Put16(b, 26, 1);
    Put16(b, 28, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = x < width / 2 ? left : right;
            const std::size_t at = 54 + static_cast<std::size_t>(y) * stride + x * 3;
            // BMP stores blue first, then green, then red.
            b[at] = c.b;
            b[at + 1] = c.g;
            b[at + 2] = c.r;
        }
    return b;
}

// Pixel (x, y), counted from the top, of a 24- or 32-bit uncompressed BMP.
Rgb BmpPixel(const Bytes& b, int x, int y) {
    const int width = Get32(b, 18), height = Get32(b, 22), bpp = b[28] | b[29] << 8;
    const int stride = (width * (bpp / 8) + 3) / 4 * 4;
    // A positive height means the bottom row is stored first: in a picture 16 high, y = 3 is
    // stored row 12. A negative height means the rows run from the top.
    const int row = height > 0 ? height - 1 - y : y;
    const std::size_t at = Get32(b, 10) + static_cast<std::size_t>(row) * stride + x * (bpp / 8);
    return {b[at + 2], b[at + 1], b[at]};
}

// JPEG does not keep colours exactly, so each channel may be off by up to 12.
void ExpectNear(Rgb got, Rgb want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 12) << where;
    EXPECT_NEAR(got.g, want.g, 12) << where;
    EXPECT_NEAR(got.b, want.b, 12) << where;
}

constexpr Rgb kRed{200, 30, 40};
constexpr Rgb kBlue{20, 60, 210};

} // namespace

TEST(Picture, SavesAJpegLogoAndLoadsItBackWithItsSizeAndColours) {
    TempDir dir;
    dir.write("logo.bmp", TwoColourBmp(32, 16, kRed, kBlue));
    TImage source(nullptr);
    source.getPicture()->LoadFromFile(dir.file("logo.bmp").c_str());
    ASSERT_NE(dynamic_cast<TBitmap*>(source.getPicture()->getGraphic()), nullptr);

    TJPEGImage jpg;
    // Assigning the bitmap to a JPEG image converts it; the file written next is then checked for
    // the JPEG start marker, FF D8.
    jpg.Assign(source.getPicture()->getGraphic());
    jpg.SaveToFile(dir.file("ImagenImpr.jpg").c_str());
    const Bytes saved = dir.read("ImagenImpr.jpg");
    ASSERT_GE(saved.size(), 3u);
    EXPECT_EQ(saved[0], 0xFF);
    EXPECT_EQ(saved[1], 0xD8);

    TImage loaded(nullptr);
    loaded.getPicture()->LoadFromFile(dir.file("ImagenImpr.jpg").c_str());
    TGraphic* g = loaded.getPicture()->getGraphic();
    ASSERT_NE(dynamic_cast<TJPEGImage*>(g), nullptr);
    EXPECT_EQ(g->getWidth(), 32);
    EXPECT_EQ(g->getHeight(), 16);

    TBitmap back;
    back.Assign(g);
    back.SaveToFile(dir.file("back.bmp").c_str());
    const Bytes pixels = dir.read("back.bmp");
    // Both points lie well away from the colour change at x = 16, where compression can mix the
    // two halves.
    ExpectNear(BmpPixel(pixels, 4, 8), kRed, "left half");
    ExpectNear(BmpPixel(pixels, 27, 3), kBlue, "right half");
}

TEST(Picture, ChoosesTheReaderByContentBeforeTheExtension) {
    TempDir dir;
    dir.write("bitmap.jpg", TwoColourBmp(4, 2, kRed, kBlue));
    TPicture picture;
    picture.LoadFromFile(dir.file("bitmap.jpg").c_str());
    EXPECT_NE(dynamic_cast<TBitmap*>(picture.getGraphic()), nullptr);

    // The opposite mismatch: JPEG content under a .bmp name must still load as a JPEG.
    TJPEGImage jpg;
    jpg.Assign(picture.getGraphic());
    jpg.SaveToFile(dir.file("photo.bmp").c_str());
    picture.LoadFromFile(dir.file("photo.bmp").c_str());
    EXPECT_NE(dynamic_cast<TJPEGImage*>(picture.getGraphic()), nullptr);
    EXPECT_EQ(picture.getWidth(), 4);
}

TEST(Picture, UnreadableFilesThrowAndKeepThePreviousPicture) {
    TempDir dir;
    dir.write("good.bmp", TwoColourBmp(8, 6, kRed, kBlue));
    TPicture picture;
    picture.LoadFromFile(dir.file("good.bmp").c_str());
    TJPEGImage jpg;
    jpg.Assign(picture.getGraphic());
    jpg.SaveToFile(dir.file("good.jpg").c_str());
    const Bytes good = dir.read("good.jpg");

    Bytes garbage = {0xFF, 0xD8, 0xFF, 0xE0, 0x13, 0x37, 0x00, 0x01, 0x02};
    Bytes badBmp = TwoColourBmp(8, 6, kRed, kBlue);
    // Damages a valid header in two places and leaves its size and signature alone, so the file is
    // still recognised as a bitmap before reading fails.
    Put32(badBmp, 10, 0x7FFFFFF0); // pixel data far beyond the end
    Put16(badBmp, 28, 7);          // no such depth
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    } cases[] = {
        {"empty.jpg", {}, "empty file"},
        {"half.jpg", Bytes(good.begin(), good.begin() + good.size() / 2), "truncated JPEG"},
        {"garbage.jpg", garbage, "JPEG marker then garbage"},
        {"broken.bmp", badBmp, "bitmap header that cannot be read"},
        {"notes.png", {'h', 'e', 'l', 'l', 'o'}, "neither content nor extension known"},
    };
    // Keeps the pointer itself: after a failed load the picture must hold the very same object,
    // not an equal copy.
    TGraphic* before = picture.getGraphic();
    for (const auto& c : cases) {
        dir.write(c.name, c.bytes);
        EXPECT_THROW(picture.LoadFromFile(dir.file(c.name).c_str()), EInvalidGraphic) << c.why;
        EXPECT_EQ(picture.getGraphic(), before) << c.why;
        EXPECT_EQ(picture.getWidth(), 8) << c.why;
    }
    EXPECT_THROW(picture.LoadFromFile(dir.file("missing.jpg").c_str()), EInvalidGraphic);
    EXPECT_THROW(jpg.LoadFromFile(dir.file("half.jpg").c_str()), EInvalidGraphic);
    EXPECT_EQ(jpg.getWidth(), 8) << "a failed load keeps the pixels";
}

TEST(Picture, SavingNothingOrIntoAMissingFolderThrowsAndLeavesFilesAlone) {
    TempDir dir;
    dir.write("ImagenImpr.jpg", {1, 2, 3});
    TJPEGImage empty;
    // Assigning null leaves an image with no pixels to save.
    empty.Assign(nullptr);
    EXPECT_THROW(empty.SaveToFile(dir.file("ImagenImpr.jpg").c_str()), EInvalidGraphic);
    // The old bytes survive only if the refusal comes before the file is opened for writing.
    EXPECT_EQ(dir.read("ImagenImpr.jpg"), (Bytes{1, 2, 3}));
    TPicture none;
    EXPECT_THROW(none.SaveToFile(dir.file("x.jpg").c_str()), EInvalidGraphic);

    dir.write("logo.bmp", TwoColourBmp(4, 4, kRed, kBlue));
    TBitmap bmp;
    bmp.LoadFromFile(dir.file("logo.bmp").c_str());
    EXPECT_THROW(bmp.SaveToFile(dir.file("no/such/folder/logo.bmp").c_str()), EInvalidGraphic);
}

TEST(Canvas, RectangleTakesItsCornersInEitherOrder) {
    // From the top left and from the bottom right: the same pixels, right and bottom edges outside.
    for (bool reversed : {false, true}) {
        TBitmap picture;
        picture.setSize(20, 20);
        TCanvas canvas(&picture);
        canvas.getBrush()->setColor(clWhite);
        canvas.FillRect(TRect(0, 0, 20, 20));
        // Set after FillRect, which needs the solid white brush for the background; from here on
        // only the outline is drawn.
        canvas.getBrush()->setStyle(bsClear);
        canvas.getPen()->setColor(clRed);
        if (reversed)
            canvas.Rectangle(15, 12, 4, 3);
        else
            canvas.Rectangle(4, 3, 15, 12);
        EXPECT_EQ(canvas.getPixel(4, 3), clRed) << reversed;
        // The right and bottom limits are exclusive, so corners (4, 3) and (15, 12) put the last
        // red pixel at (14, 11) and leave x = 15 white.
        EXPECT_EQ(canvas.getPixel(14, 11), clRed) << reversed;
        EXPECT_EQ(canvas.getPixel(15, 11), clWhite) << reversed;
        EXPECT_EQ(canvas.getPixel(9, 7), clWhite) << reversed << ": the clear brush leaves the inside";
    }
}
