/*
 * Prints through the global Printer() into PDF files in a temporary folder and checks them from
 * both sides: metrics are read from the canvas while drawing, and pages, words and pixels from the
 * finished file. Print wraps the needed order of calls, file name, BeginDoc, drawing, EndDoc. The
 * last tests cover a file that cannot be opened and the print dialog, which hands its choice to
 * the same shared printer.
 */
#include "platform/vcl/Printers.h"

#include "platform/vcl/Testing.h"
#include "tests/support/Pdf.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using vcl::testing::WindowKind;

namespace {

constexpr int kWidthA4 = 9917;
constexpr int kHeightA4 = 14033;
// Points per device pixel, 0.06 at 1200 pixels to the inch: 9917 pixels make 595.02 pt and 14033
// make 841.98 pt, the A4 size the first test expects of the file.
constexpr double kPtPorPixel = 72.0 / 1200.0;

// One document into a PDF of the folder; draw runs between BeginDoc and EndDoc.
template <class Draw> std::string Print(const TempDir& dir, const std::string& name, Draw draw) {
    const std::string file = dir.file(name);
    // The name must be set before BeginDoc, which opens the file; callers may read it only after
    // EndDoc has finished it.
    Printer()->setFileName(file.c_str());
    Printer()->BeginDoc();
    draw(Printer()->getCanvas());
    Printer()->EndDoc();
    return file;
}

} // namespace

TEST(Printer, PrintsA4PortraitPagesToAPdfWithTextPlacedByItsTopLeft) {
    TempDir dir;
    const std::string file = Print(dir, "texto.pdf", [](TCanvas* c) {
        EXPECT_EQ(Printer()->getPageWidth(), kWidthA4);
        EXPECT_EQ(Printer()->getPageHeight(), kHeightA4);
        c->getFont()->setHeight(236); // 5 mm
        c->TextOut(1200, 2400, "Arriba");
        Printer()->NewPage();
        c->getFont()->setStyle(TFontStyles() << fsBold);
        c->TextOut(600, 600, "Segunda");
    });
    const pdf::Info info = pdf::ReadInfo(file);
    EXPECT_EQ(info.pages, 2);
    EXPECT_NEAR(info.widthPt, 595.3, 0.5);
    EXPECT_NEAR(info.heightPt, 841.9, 0.5);
    const auto words = pdf::Words(file);
    const pdf::Word* arriba = pdf::Find(words, "Arriba", 1);
    ASSERT_NE(arriba, nullptr);
    // The word box spans the font's cell: its top at y, its height the cell height.
    EXPECT_NEAR(arriba->xMin, 1200 * kPtPorPixel, 1.0);
    // 2400 pixels come to 144 pt from the top, and the 236 pixel cell to 14.16 pt.
    EXPECT_NEAR(arriba->yMin, 2400 * kPtPorPixel, 1.5);
    EXPECT_NEAR(arriba->yMax - arriba->yMin, 236 * kPtPorPixel, 2.0);
    ASSERT_NE(pdf::Find(words, "Segunda", 2), nullptr);
}

TEST(Printer, MeasuresTextWithThePrintersMetricsAndACellHeightInDevicePixels) {
    TempDir dir;
    Print(dir, "medidas.pdf", [](TCanvas* c) {
        c->getFont()->setHeight(236);
        const TSize extent = c->TextExtent("Texto para medir longitud");
        EXPECT_NEAR(extent.cy, 236, 3) << "the cell height as asked";
        // 1180 pixels for 25 characters asks for an average of just over 47, a fifth of the cell
        // height, which text measured at screen resolution would not reach.
        EXPECT_GT(extent.cx, 236 * 5) << "widths in the printer's pixels, not the screen's";
        EXPECT_EQ(c->TextWidth("Texto para medir longitud"), extent.cx);
        c->getFont()->setStyle(TFontStyles() << fsBold);
        EXPECT_GT(c->TextWidth("Texto para medir longitud"), extent.cx) << "bold is wider";
    });
}

TEST(Printer, RectanglesFillAndFrameWithoutTheirRightAndBottomEdgeAndTextRectClips) {
    TempDir dir;
    TBitmap rojo;
    rojo.setSize(4, 4);
    {
        TCanvas c(&rojo);
        c.getBrush()->setColor(clRed);
        c.FillRect(TRect(0, 0, 4, 4));
    }
    const std::string file = Print(dir, "formas.pdf", [&](TCanvas* c) {
        // The pen is 2 pixels wide once rendered at 100 dpi, straddling the edge at 1200 / 12 =
        // 100; hence black at 100 and white already at 98.
        c->getPen()->setWidth(24);
        c->getPen()->setColor(clBlack);
        c->getBrush()->setColor(clSilver);
        c->Rectangle(1200, 1200, 2400, 2400);
        c->StretchDraw(TRect(3600, 1200, 4800, 2400), &rojo);
        c->getBrush()->setColor(clWhite);
        c->getFont()->setHeight(200);
        // The rectangle renders to columns 100 to 150 and rows 300 to 316; the row of W is far
        // wider than its 600 device pixels, so unclipped text would run on to the right.
        c->TextRect(TRect(1200, 3600, 1800, 3800), 1200, 3600, "WWWWWWWWWWWWWWWWWWWWWWWW");
    });
    // 100 dpi: 12 device pixels to one.
    const pdf::Image page = pdf::Render(file, 1, 100);
    ASSERT_GT(page.width, 0);
    EXPECT_EQ(page.Pixel(150, 150), clSilver);
    EXPECT_EQ(page.Pixel(100, 150), clBlack) << "the frame on the left edge";
    EXPECT_EQ(page.Pixel(98, 150), clWhite) << "nothing left of it";
    EXPECT_EQ(page.Pixel(199, 150), clBlack) << "the frame inside the right edge";
    EXPECT_EQ(page.Pixel(201, 150), clWhite);
    // The stretched bitmap covers 300 to 400 across and 100 to 200 down, so the two red probes sit
    // just inside opposite corners and the white ones just outside.
    EXPECT_TRUE(page.Near(301, 101, clRed)) << "the bitmap stretched";
    EXPECT_TRUE(page.Near(398, 198, clRed));
    EXPECT_EQ(page.Pixel(402, 150), clWhite);
    EXPECT_EQ(page.Pixel(350, 202), clWhite);
    int oscurosFuera = 0, oscurosDentro = 0;
    for (int y = 300; y < 317; ++y) {
        // Column 150 is counted on neither side, since the clip edge falls there.
        for (int x = 100; x < 150; ++x)
            oscurosDentro += page.Pixel(x, y) != clWhite;
        for (int x = 151; x < 400; ++x)
            oscurosFuera += page.Pixel(x, y) != clWhite;
    }
    EXPECT_GT(oscurosDentro, 20);
    EXPECT_EQ(oscurosFuera, 0) << "text clipped at the rectangle's right";
}

TEST(Printer, ABeginThatCannotOpenItsFileRaisesThePrinterException) {
    Printer()->setFileName("/nonexistent-folder/x/report.pdf");
    EXPECT_THROW(Printer()->BeginDoc(), EPrinter);
    EXPECT_FALSE(Printer()->getPrinting());
    Printer()->getCanvas()->TextOut(0, 0, "nothing to draw on"); // and no crash
}

TEST(PrintDialog, ResponderChoosesAPdfFileOrCancels) {
    TPrintDialog dialog(nullptr);
    vcl::testing::Script({vcl::testing::ChooseFile(WindowKind::PrintDialog, "/tmp/informe.pdf"),
                          vcl::testing::CancelFile(WindowKind::PrintDialog)});
    ASSERT_TRUE(dialog.Execute());
    // The chosen file goes to the printer, not to a property of the dialog.
    EXPECT_EQ(Printer()->getFileName(), "/tmp/informe.pdf");
    EXPECT_EQ(vcl::testing::LastShown().kind, WindowKind::PrintDialog);
    EXPECT_FALSE(dialog.Execute());
}
