/*
 * Checks the chart as a whole: when it paints, what it draws, how series join and leave it, how it
 * prints, and how mouse presses and drags turn into zooms, scrolls and click events. Paint tests
 * compare PaintCount before and after an action, while drawing tests look at single pixels of a
 * rendered picture. Mouse tests set the chart's bounds first, because X and Y of the fixture turn
 * values into pixels through the current layout. Events are recorded by handlers that capture
 * local variables of the test.
 */
#include "platform/tee/Chart.h"

#include "platform/tee/Series.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/TestingInput.h"
#include "tests/platform/ChartFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using fixture::ChartPicture;
using vcl::testing::MousePress;
using vcl::testing::MouseRelease;
using vcl::testing::PaintCount;

namespace {

// The series belongs to the fixture's owner and is not deleted by the caller. Setting the colour
// explicitly lets a test find this series by its pixels.
TPointSeries* PointsAt(ChartPicture& f, std::vector<std::pair<double, double>> points,
                       TColor colour = clBlue) {
    auto* s = new TPointSeries(&f.owner);
    s->setParentChart(f.chart);
    s->setColor(colour);
    for (auto [x, y] : points)
        s->AddXY(x, y);
    return s;
}

// A left or right drag from one client point to another.
void Drag(TChart* chart, TMouseButton button, TPoint from, TPoint to, TShiftState shift = TShiftState()) {
    // No mouse move is sent between press and release, so the chart must take the end of the drag
    // from the release point alone.
    MousePress(chart, button, shift, from.X, from.Y);
    MouseRelease(chart, button, shift, to.X, to.Y);
}

} // namespace

// ---- Painting ----

TEST(Chart, ChangesWhileTheLoopRunsCoalesceIntoOnePaint) {
    ChartPicture f;
    vcl::testing::ShowAlone(f.chart, 400, 300);
    Application->ProcessMessages();
    // The paint for showing the chart has been handled by now, so the count covers only what the
    // new series causes.
    const int before = PaintCount(f.chart);
    auto* s = new TFastLineSeries(&f.owner);
    s->setParentChart(f.chart);
    for (int i = 0; i < 20000; ++i)
        s->AddXY(i, i % 7);
    EXPECT_EQ(PaintCount(f.chart), before) << "nothing paints on the spot";
    // Several rounds, so that a paint which itself asks for another would show up in the count.
    // The 20000 points may cost one paint, or two at most.
    for (int i = 0; i < 5; ++i)
        Application->ProcessMessages();
    EXPECT_GE(PaintCount(f.chart), before + 1);
    EXPECT_LE(PaintCount(f.chart), before + 2);
    const int settled = PaintCount(f.chart);
    f.chart->Repaint();
    EXPECT_EQ(PaintCount(f.chart), settled + 1) << "Repaint paints now";
}

TEST(Chart, HiddenChartPaintsOnlyWhenAsked) {
    ChartPicture f;
    PointsAt(f, {{5, 5}});
    // The chart was never shown. Adding the point changed it, but running the message loop must
    // not turn that change into a paint.
    Application->ProcessMessages();
    EXPECT_EQ(PaintCount(f.chart), 0);
    f.chart->Repaint();
    EXPECT_EQ(PaintCount(f.chart), 1);
}

TEST(Chart, RepaintAskedBeforeTheSeriesAreDrawnFollowsThatPaintOnce) {
    ChartPicture f;
    // A single point at Y 3 keeps the first automatic maximum far below 9, so the two paints can
    // be told apart by their maxima.
    TPointSeries* s = PointsAt(f, {{2, 3}});
    f.chart->getLeftAxis()->setAutomatic(true);
    std::vector<double> maxima;
    int asked = 0;
    f.chart->OnBeforeDrawSeries = [&](TObject* sender) {
        EXPECT_EQ(sender, f.chart);
        // The axes are computed by now: the handler may read and change what the series need.
        maxima.push_back(f.chart->getLeftAxis()->getMaximum());
        // Only the first call adds a point and asks again. Without this condition each paint would
        // ask for another one and Repaint would not come to an end.
        if (asked++ == 0) {
            s->AddXY(8, 9);
            f.chart->Repaint();
        }
    };
    const int before = PaintCount(f.chart);
    f.chart->Repaint();
    // One Repaint from outside gives two paints: the one running when the handler asked, and the
    // one that follows it with the new point. The handler's call does not start a paint inside the
    // running one, as the two recorded maxima show.
    EXPECT_EQ(PaintCount(f.chart), before + 2);
    ASSERT_EQ(maxima.size(), 2u);
    EXPECT_LT(maxima[0], 9) << "the first paint's axes came before the handler's point";
    EXPECT_GT(maxima[1], 9);
    // The point added in the handler also marks the chart as changed. The second paint has already
    // shown it, so the loop must find nothing left to do.
    Application->ProcessMessages();
    EXPECT_EQ(PaintCount(f.chart), before + 2) << "the handler's change left no paint waiting";
}

TEST(Chart, WhatAHandlerDrawsOnTheCanvasStaysUntilTheNextPaint) {
    ChartPicture f;
    vcl::testing::ShowAlone(f.chart, 400, 300);
    // Any paint still due is done first, since a later one would wipe out the rectangle drawn
    // below.
    f.chart->Repaint();
    TCanvas* canvas = f.chart->getCanvas();
    canvas->getBrush()->setStyle(bsClear);
    canvas->getPen()->setColor(clRed);
    canvas->Rectangle(100, 80, 200, 160);
    TBitmap shown;
    vcl::testing::Capture(f.chart, &shown);
    vcl::testing::SavePng(&shown, VENTRIX_ARTEFACTS "/chart/canvas_rectangle.png");
    TCanvas look(&shown);
    EXPECT_EQ(look.getPixel(100, 120), clRed);
    // The right and bottom edges of a Rectangle are exclusive: with a bottom of 160 the last row
    // drawn is 159.
    EXPECT_EQ(look.getPixel(150, 159), clRed);
    EXPECT_EQ(look.getPixel(150, 120), clWhite) << "a clear brush leaves the inside";

    f.chart->Repaint();
    vcl::testing::Capture(f.chart, &shown);
    vcl::testing::SavePng(&shown, VENTRIX_ARTEFACTS "/chart/canvas_rectangle_gone.png");
    // The same pixel that was red before: a paint draws the whole picture anew and keeps nothing a
    // handler has added.
    EXPECT_EQ(TCanvas(&shown).getPixel(100, 120), clWhite);
}

TEST(Chart, TitleLinesStayReadableWhileHiddenAndDrawOnlyWhenShown) {
    ChartPicture f;
    TChartTitle* title = f.chart->getTitle();
    title->setVisible(false);
    title->getText()->Add("Velocity");
    title->getText()->Add("Force");
    // Lines count from 0, so index 1 is the second line, and it can be read although the title is
    // hidden.
    EXPECT_EQ(title->getText()->getString(1), "Force");
    f.Render("title_hidden");
    // Y(10) is the top of the plot in the latest layout, so it must be read before the next
    // render.
    const int topWithout = f.Y(10);
    title->setVisible(true);
    f.Render("title_shown");
    EXPECT_GT(f.Y(10), topWithout) << "the shown title takes room above the axes";
}

TEST(Chart, LegendHasOneEntryPerActiveSeriesInItsColour) {
    ChartPicture f;
    f.chart->getLegend()->setVisible(true);
    TPointSeries* a = PointsAt(f, {{5, 5}}, clBlue);
    a->setTitle("Force");
    PointsAt(f, {{5, 5}}, clFuchsia)->setTitle("Position");
    PointsAt(f, {{5, 5}}, clLime)->setActive(false);
    f.Render("legend");
    int blue = 0, fuchsia = 0, lime = 0;
    // Starts one row below the plot, so the points at (5, 5) in the same colours are not counted
    // and only the legend is.
    for (int y = f.Y(0) + 1; y < 300; ++y) {
        blue += f.CountInRow(y, 0, 399, clBlue);
        fuchsia += f.CountInRow(y, 0, 399, clFuchsia);
        lime += f.CountInRow(y, 0, 399, clLime);
    }
    EXPECT_GT(blue, 50);
    EXPECT_GT(fuchsia, 50);
    EXPECT_EQ(lime, 0) << "an inactive series has no entry";
}

TEST(Chart, SeriesLeaveTheirChartWhenDeletedAndAChartDeletedFirstLeavesThemWithoutOne) {
    TComponent owner(nullptr);
    auto* chart = new TChart(&owner);
    auto* a = new TLineSeries(&owner);
    auto* b = new TLineSeries(&owner);
    a->setParentChart(chart);
    b->setParentChart(chart);
    b->AddXY(1, 2);
    ASSERT_EQ(chart->getSeriesCount(), 2);
    // The series takes itself off the chart, and b moves from index 1 to 0. Index 1 is then out of
    // range and gives nullptr.
    delete a;
    EXPECT_EQ(chart->getSeriesCount(), 1);
    EXPECT_EQ(chart->getSeries(0), b);
    EXPECT_EQ(chart->getSeries(1), nullptr);
    // The reverse order: the chart goes first and must clear the parent of the series still on it,
    // or b would keep a pointer to a deleted chart.
    delete chart;
    EXPECT_EQ(b->getParentChart(), nullptr);
    EXPECT_EQ(b->getCount(), 1) << "its points are kept";
    delete b;
}

TEST(Chart, PointsKeepTheirOrderOrAscendingXAndReadBackByIndex) {
    EXPECT_EQ(TLineSeries(nullptr).getXValuesOrder(), loAscending) << "the default";
    TComponent owner(nullptr);
    TLineSeries s(&owner);
    s.setXValuesOrder(loNone);
    s.AddXY(3, 30, "c");
    s.AddXY(1, 10);
    // With loNone the points stay as added, so index 1 is the second one, X 1, although 3 came
    // before it.
    EXPECT_EQ(s.getXValue(1), 1);
    // Emptied before the order changes, so what follows tests sorted insertion and not the sorting
    // of points already there.
    s.Clear();
    s.setXValuesOrder(loAscending);
    s.AddXY(3, 30, "c");
    s.AddXY(1, 10, "", clBlue);
    // The points now stand as (1, 10), (2, 20), (3, 30). The label "c" and the blue colour have
    // moved along with their own points, to index 2 and index 0.
    s.AddXY(2, 20);
    EXPECT_EQ(s.getXValue(0), 1);
    EXPECT_EQ(s.getYValue(1), 20);
    EXPECT_EQ(s.getLabel(2), "c");
    EXPECT_EQ(s.getValueColor(0), clBlue);
    EXPECT_EQ(s.PointColor(1), s.getColor()) << "no colour of its own";
    // Three points stand before it, so X is 3, the same as the last point's. The new point goes
    // behind its equal and gets index 3.
    EXPECT_EQ(s.Add(7), 3) << "X is the count of points before it";
    EXPECT_EQ(s.getXValue(3), 3);
    // Removes (1, 10), so the lowest X becomes 2. The highest Y stays 30, because the point just
    // added has only 7.
    s.Delete(0);
    EXPECT_EQ(s.MinXValue(), 2);
    EXPECT_EQ(s.MaxYValue(), 30);
    s.setYValue(0, 99);
    // The maximum must follow a value changed in place, not just points added or deleted.
    EXPECT_EQ(s.MaxYValue(), 99);
    EXPECT_EQ(s.getYValue(17), 0) << "an index out of range reads 0";
}

TEST(Chart, OddSizesAndValuesPaintWithoutFault) {
    struct Case {
        const char* why;
        int width, height;
        std::function<void(ChartPicture&)> build;
    };
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    const std::vector<Case> cases = {
        {"no size at all", 0, 0,
         [](ChartPicture& f) {
             PointsAt(f, {{1, 1}});
         }},
        {"smaller than its margins", 3, 3,
         [](ChartPicture& f) {
             PointsAt(f, {{1, 1}});
         }},
        {"values that are not finite", 400, 300,
         [&](ChartPicture& f) {
             f.chart->getLeftAxis()->setAutomatic(true);
             // Only the 1 and the 5 can give a usable range; the finite check on the minimum below
             // fails if nan or an infinity gets into it.
             PointsAt(f, {{1, 1}, {2, nan}, {3, inf}, {4, -inf}, {5, 5}});
         }},
        {"the largest values there are", 400, 300,
         [](ChartPicture& f) {
             f.chart->getLeftAxis()->setAutomatic(true);
             f.chart->getBottomAxis()->setAutomatic(true);
             // The span from -1e308 to 1e308 is 2e308, more than a double can hold, so a plain
             // maximum minus minimum would be infinite.
             PointsAt(f, {{-1e308, -1e308}, {1e308, 1e308}});
         }},
        {"a fixed range of no span", 400, 300,
         [](ChartPicture& f) {
             // Minimum and maximum are equal, so turning a value into a pixel must not divide by
             // their difference.
             f.chart->getLeftAxis()->SetMinMax(5, 5);
             PointsAt(f, {{1, 5}});
         }},
        {"a step far beyond the range", 400, 300,
         [](ChartPicture& f) { f.chart->getLeftAxis()->setIncrement(1e9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ChartPicture f;
        c.build(f);
        // The bounds come after the build, so each case paints its finished chart at the size
        // under test.
        f.chart->SetBounds(0, 0, c.width, c.height);
        f.chart->Repaint();
        // A chart without any area has nothing to paint, so even an explicit Repaint leaves its
        // count at 0.
        EXPECT_EQ(PaintCount(f.chart), c.width > 0 ? 1 : 0);
        EXPECT_TRUE(std::isfinite(f.chart->getLeftAxis()->getMinimum()));
        EXPECT_LE(vcl::testing::AxisLabels(f.chart->getLeftAxis()).size(), 200u);
    }
}

// ---- Printing ----

TEST(Chart, PrintIntoARectangleFourTimesTheChartPutsEveryPointAtFourTimesItsPosition) {
    ChartPicture f;
    f.chart->getLeftAxis()->getTitle()->setCaption("[kgf]");
    PointsAt(f, {{3, 7}, {8, 2}});
    f.chart->SetBounds(0, 0, 400, 300); // laid out as at its size, never shown
    TBitmap page;
    page.setSize(1700, 1300);
    TCanvas canvas(&page);
    // The rectangle is 1600 by 1200 for a chart of 400 by 300, a factor of 4 both ways. Its offset
    // of (50, 20) shows that positions are moved as well as scaled.
    f.chart->PrintPartialCanvas(&canvas, TRect(50, 20, 50 + 1600, 20 + 1200));
    vcl::testing::SavePng(&page, VENTRIX_ARTEFACTS "/chart/print_four_times.png");
    for (auto [x, y] : {std::pair{3.0, 7.0}, std::pair{8.0, 2.0}}) {
        // A chart pixel p lands at the offset plus 4 times p: a point at pixel 100 across would
        // print from 450 to 453.
        const int px = 50 + 4 * f.X(x), py = 20 + 4 * f.Y(y);
        // The point's own pixel becomes a block of four by four.
        EXPECT_EQ(canvas.getPixel(px, py), clBlue);
        EXPECT_EQ(canvas.getPixel(px + 3, py + 3), clBlue);
        // The pointer, 4 pixels either side, scales to 16.
        EXPECT_EQ(canvas.getPixel(px + 4 * 4 - 2, py), clBlue);
        // The pointer ends 16 pixels from its centre, so 24 pixels away the page must be white
        // again.
        EXPECT_EQ(canvas.getPixel(px + 4 * 6, py), clWhite);
    }
    EXPECT_EQ(canvas.getPixel(20, 10), clWhite) << "nothing outside the rectangle";
    EXPECT_EQ(PaintCount(f.chart), 0) << "printing leaves the chart's own image alone";
}

// ---- Mouse ----

TEST(ChartMouse, LeftDragTowardsTheBottomRightZoomsAndAnyOtherUndoes) {
    ChartPicture f;
    auto* line = new TLineSeries(&f.owner);
    line->setParentChart(f.chart);
    line->AddXY(0, 0);
    line->AddXY(10, 10);
    // One axis is automatic and the other fixed, so undoing a zoom has to bring back the mode as
    // well as the numbers.
    f.chart->getLeftAxis()->setAutomatic(true);
    int zooms = 0, undos = 0;
    f.chart->OnZoom = [&](TObject*) { ++zooms; };
    f.chart->OnUndoZoom = [&](TObject*) { ++undos; };
    f.chart->SetBounds(0, 0, 400, 300);
    TChartAxis* bottom = f.chart->getBottomAxis();
    TChartAxis* left = f.chart->getLeftAxis();
    const double leftMax = left->getMaximum();
    // Pixels taken before the zoom. The value falls from 8 to 4, but the pixel row grows, so this
    // drag runs to the bottom right.
    const TPoint from(f.X(2), f.Y(8)), to(f.X(6), f.Y(4));
    // The value one pixel stands for on the bottom axis. A drag can only end on whole pixels, so
    // the new limits may be off by about that much.
    const double onePixel = 10.0 / (f.X(10) - f.X(0));
    Drag(f.chart, mbLeft, from, to);
    EXPECT_EQ(zooms, 1);
    EXPECT_NEAR(bottom->getMinimum(), 2, onePixel);
    EXPECT_NEAR(bottom->getMaximum(), 6, onePixel);
    EXPECT_FALSE(left->getAutomatic());
    EXPECT_NEAR(f.X(4), (f.X(2) + f.X(6)) / 2, 1) << "the rectangle fills the axes";
    // The span 2 .. 6 was 4 tenths of the axis and now fills it, which makes it 2.5 times as wide;
    // twice is asked for, to allow for rounding.
    EXPECT_GT(f.X(6) - f.X(2), 2 * (to.X - from.X));

    // Round trip of pixels and values in the zoomed view.
    for (int p : {f.X(2), 150, 333})
        EXPECT_EQ(bottom->CalcPosValue(bottom->CalcPosPoint(p)), p);

    Drag(f.chart, mbLeft, TPoint(300, 200), TPoint(200, 250)); // towards the left
    EXPECT_EQ(undos, 1);
    EXPECT_EQ(bottom->getMinimum(), 0);
    EXPECT_EQ(bottom->getMaximum(), 10);
    EXPECT_TRUE(left->getAutomatic()) << "the automatic axis is automatic again";
    EXPECT_DOUBLE_EQ(left->getMaximum(), leftMax);

    // The old pixels are valid again, because the undo has restored the view they were taken from.
    Drag(f.chart, mbLeft, from, to);
    f.chart->UndoZoom();
    EXPECT_EQ(undos, 2);
    EXPECT_EQ(bottom->getMaximum(), 10);
    f.chart->UndoZoom();
    EXPECT_EQ(undos, 3) << "fired even when nothing was zoomed";

    Drag(f.chart, mbLeft, TPoint(200, 150), TPoint(202, 152)); // a click
    // Still the two zooms from before: a drag of two pixels each way counts as a click.
    EXPECT_EQ(zooms, 2);
    EXPECT_EQ(bottom->getMaximum(), 10);

    f.chart->setAllowZoom(false);
    Drag(f.chart, mbLeft, from, to);
    EXPECT_EQ(zooms, 2);
}

TEST(ChartMouse, RightDragScrollsEveryAxisWithTheMouse) {
    ChartPicture f;
    int scrolls = 0;
    f.chart->OnScroll = [&](TObject*) { ++scrolls; };
    f.chart->SetBounds(0, 0, 400, 300);
    const int x0 = f.X(5), y0 = f.Y(5);
    // Drags from value (5, 5) to (7, 4), which is 2 units to the right and 1 unit down.
    Drag(f.chart, mbRight, TPoint(x0, y0), TPoint(f.X(7), f.Y(4)));
    EXPECT_EQ(scrolls, 1);
    // The content follows the mouse, so moving it 2 to the right brings -2 to the left edge, and
    // moving it 1 down brings 11 to the top. The plot has fewer pixels in height than in width, so
    // the vertical check allows twice the error.
    const double onePixel = 10.0 / (f.X(10) - f.X(0));
    EXPECT_NEAR(f.chart->getBottomAxis()->getMinimum(), -2, onePixel);
    // The value under the mouse moved down with it: the top now shows more.
    EXPECT_NEAR(f.chart->getLeftAxis()->getMaximum(), 11, 2 * onePixel);
    // Undoing a zoom also takes back a scroll, although no zoom was made.
    f.chart->UndoZoom();
    EXPECT_EQ(f.chart->getBottomAxis()->getMinimum(), 0);

    f.chart->setAllowPanning(false);
    Drag(f.chart, mbRight, TPoint(x0, y0), TPoint(f.X(7), f.Y(4)));
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(f.chart->getBottomAxis()->getMinimum(), 0);
}

TEST(ChartMouse, InvertedAxisConvertsBothWays) {
    ChartPicture f;
    TChartAxis* bottom = f.chart->getBottomAxis();
    bottom->setInverted(true);
    f.chart->SetBounds(0, 0, 400, 300);
    // The larger value now lies further left, so 0 has the larger pixel.
    EXPECT_GT(bottom->CalcPosValue(0), bottom->CalcPosValue(10));
    for (int p : {60, 200, 351})
        EXPECT_EQ(bottom->CalcPosValue(bottom->CalcPosPoint(p)), p);
    // A value is rounded to a pixel on the way, so it comes back with an error. The limit is one
    // pixel's worth on an axis 300 pixels long.
    for (double v : {0.0, 2.5, 9.75})
        EXPECT_NEAR(bottom->CalcPosPoint(bottom->CalcPosValue(v)), v, 10.0 / 300);
}

TEST(ChartMouse, PressOnAPointerASegmentOrAnAxisNamesWhatWasHit) {
    ChartPicture f;
    f.chart->getRightAxis()->SetMinMax(0, 100);
    TPointSeries* points = PointsAt(f, {{1, 1}, {2, 8}});
    // A histogram-like step: the flat top of a bin gives the bin's even start point.
    auto* bins = new TLineSeries(&f.owner);
    // The four points make three segments: 0 is the top at 6, 1 the upright edge at X 6, and 2 the
    // top at 3. A hit on a segment reports the index of its first point, so the tops give 0 and 2.
    bins->setParentChart(f.chart);
    for (auto [x, y] : {std::pair{4.0, 6.0}, {6.0, 6.0}, {6.0, 3.0}, {8.0, 3.0}})
        bins->AddXY(x, y);
    // Has no points and can never be hit itself. It is there to bring the right and top axes into
    // use, so that their labels can be clicked.
    auto* onRight = new TLineSeries(&f.owner);
    onRight->setParentChart(f.chart);
    onRight->setVertAxis(aRightAxis);
    onRight->setHorizAxis(aTopAxis);
    // The table of cases below holds finished pixels, so the layout must be settled before it is
    // built.
    f.chart->SetBounds(0, 0, 400, 300);

    struct Hit {
        TChartSeries* series = nullptr;
        int index = -1;
        TChartAxis* axis = nullptr;
        // The clicks below all use the right button, so a middle button left here would show that
        // a handler did not pass its button on.
        TMouseButton button = mbMiddle;
    } hit;
    f.chart->OnClickSeries = [&](TChart* sender, TChartSeries* s, int i, TMouseButton b, TShiftState, int,
                                 int) {
        EXPECT_EQ(sender, f.chart);
        hit = {s, i, nullptr, b};
    };
    f.chart->OnClickAxis = [&](TChart*, TChartAxis* a, TMouseButton b, TShiftState, int, int) {
        hit = {nullptr, -1, a, b};
    };

    struct Case {
        const char* what;
        int x, y;
        TChartSeries* series;
        int index;
        TChartAxis* axis;
    };
    // The first four cases aim one to three pixels off the exact spot, as a hand would. The axis
    // cases aim 12 pixels outside the plot, where the labels are.
    const std::vector<Case> cases = {
        {"pointer", f.X(2) + 2, f.Y(8) - 3, points, 1, nullptr},
        {"flat top of a bin", f.X(5), f.Y(6) + 1, bins, 0, nullptr},
        {"edge between two bins", f.X(6) + 1, f.Y(4.5), bins, 1, nullptr},
        {"top of the second bin", f.X(7.5), f.Y(3) - 2, bins, 2, nullptr},
        {"left axis labels", f.X(0) - 12, f.Y(5), nullptr, -1, f.chart->getLeftAxis()},
        {"bottom axis labels", f.X(5), f.Y(0) + 12, nullptr, -1, f.chart->getBottomAxis()},
        {"right axis labels", f.X(10) + 12, f.Y(5), nullptr, -1, f.chart->getRightAxis()},
        {"top axis labels", f.X(5), f.Y(10) - 12, nullptr, -1, f.chart->getTopAxis()},
        {"nothing", f.X(9), f.Y(9), nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, because a click on nothing calls neither handler and would
        // otherwise still show the previous hit.
        hit = {};
        vcl::testing::MouseClick(f.chart, mbRight, TShiftState(), c.x, c.y);
        EXPECT_EQ(hit.series, c.series);
        EXPECT_EQ(hit.index, c.index);
        EXPECT_EQ(hit.axis, c.axis);
        // With neither a series nor an axis expected, no handler has set the button, so there is
        // nothing to compare.
        if (c.series || c.axis) {
            EXPECT_EQ(hit.button, mbRight);
        }
    }
}

TEST(ChartMouse, MouseDownComesFirstAndAZoomItForbidsNeverStarts) {
    ChartPicture f;
    PointsAt(f, {{5, 5}});
    f.chart->SetBounds(0, 0, 400, 300);
    std::vector<std::string> events;
    bool shiftHeld = false;
    f.chart->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, int, int) {
        events.push_back("down");
        // As a window does for its Shift-drag rectangle.
        shiftHeld = shift.Contains(ssShift);
        // Works only if the chart looks at AllowZoom after this handler has returned; if it looked
        // earlier, the zoom would already be under way.
        if (shiftHeld) f.chart->setAllowZoom(false);
    };
    f.chart->OnClickSeries = [&](TChart*, TChartSeries*, int, TMouseButton, TShiftState, int, int) {
        // Reads the flag set in OnMouseDown, so the text of this event also proves which handler
        // ran first.
        events.push_back(shiftHeld ? "series with shift" : "series");
    };
    f.chart->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { events.push_back("up"); };
    f.chart->OnZoom = [&](TObject*) { events.push_back("zoom"); };

    // The drag starts on the point at (5, 5), so a single press gives a series click and also
    // begins a zoom.
    Drag(f.chart, mbLeft, TPoint(f.X(5), f.Y(5)), TPoint(f.X(8), f.Y(2)));
    EXPECT_EQ(events, (std::vector<std::string>{"down", "series", "zoom", "up"}));
    // Brings the axes back to 0 .. 10, so the next drag starts on the point again and its maximum
    // can be checked against 10.
    f.chart->UndoZoom();
    events.clear();
    // The same drag with Shift held: the series is still clicked, but no zoom event comes between
    // that click and the release.
    Drag(f.chart, mbLeft, TPoint(f.X(5), f.Y(5)), TPoint(f.X(8), f.Y(2)), TShiftState() << ssShift);
    EXPECT_EQ(events, (std::vector<std::string>{"down", "series with shift", "up"}));
    EXPECT_EQ(f.chart->getBottomAxis()->getMaximum(), 10);
}

TEST(Chart, PrintOnAPageKeepsTheTextAsText) {
    ChartPicture f;
    f.chart->getLeftAxis()->getTitle()->setCaption("[kgf]");
    f.chart->getBottomAxis()->getTitle()->setCaption("Velocity");
    PointsAt(f, {{3, 7}});
    f.chart->SetBounds(0, 0, 800, 600);
    TempDir dir;
    const std::string pdf = VENTRIX_ARTEFACTS "/chart/print_page.pdf";
    // The page rectangle is 400 by 300 for a chart of 800 by 600, so the text must also survive
    // being scaled to half its size.
    ASSERT_TRUE(vcl::testing::PrintChartToPdf(f.chart, TRect(40, 40, 440, 340), AnsiString(pdf)));
    const std::string text = dir.file("chart.txt");
    // Needs the pdftotext program on the path. An exit code other than 0 stops the test here,
    // before a missing text file is read.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + text + "'").c_str()), 0);
    const auto bytes = dir.read("chart.txt");
    const std::string words(bytes.begin(), bytes.end());
    // Words can be extracted only if the page holds them as characters; a chart printed as one
    // picture would give none.
    EXPECT_NE(words.find("[kgf]"), std::string::npos) << words;
    EXPECT_NE(words.find("Velocity"), std::string::npos);
    // Both axes run from 0 to 10, so this finds their last label and covers the numbers as well as
    // the captions.
    EXPECT_NE(words.find("10"), std::string::npos);
}
