/*
 * Draws chart series into a picture and checks single pixels, with the axes turning values into
 * pixel positions. Most kinds, pens and pointers are rows of a table: PictureCases gives each a
 * build step that fills the chart and a check that reads the pixels, and one test runs them all
 * with a render in between. Marks and dense series have their own tests, because they render the
 * same chart several times or ask how many points were drawn.
 */
#include "platform/tee/Series.h"

#include "platform/tee/GanttSeries.h"
#include "tests/platform/ChartFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

using fixture::ChartPicture;

namespace {

// A horizontal line through y = 5 from x = 1 to x = 9.
TLineSeries* Level(ChartPicture& f, TColor colour) {
    // The fixture's owner deletes the series, so callers may keep the raw pointer for as long as
    // the fixture lives.
    auto* s = new TLineSeries(&f.owner);
    s->setParentChart(f.chart);
    s->setColor(colour);
    s->AddXY(1, 5);
    s->AddXY(9, 5);
    return s;
}

// build must only set up the chart and check only read it, since the picture is rendered between
// the two.
struct PictureCase {
    std::string name;
    std::function<void(ChartPicture&)> build;
    std::function<void(ChartPicture&)> check;
};

void PenCase(std::vector<PictureCase>& cases, const char* name, TPenStyle style, bool gaps) {
    // The lambdas run long after this function has returned, so they capture the style and the
    // flag by value.
    cases.push_back({name, [style](ChartPicture& f) { Level(f, clBlue)->getLinePen()->setStyle(style); },
                     [gaps](ChartPicture& f) {
                         // One pixel is left off at each end, so the count does not depend on how
                         // the line's ends are drawn. The range is inclusive, x1 - x0 + 1 pixels:
                         // from 50 to 349 it would be 300, of which a solid pen must colour all
                         // and a gapped one more than 74 but fewer than 300.
                         const int x0 = f.X(1) + 1, x1 = f.X(9) - 1;
                         const int blue = f.CountInRow(f.Y(5), x0, x1, clBlue);
                         EXPECT_GT(blue, (x1 - x0) / 4);
                         if (gaps)
                             EXPECT_LT(blue, x1 - x0 + 1) << "no gap along the line";
                         else
                             EXPECT_EQ(blue, x1 - x0 + 1) << "a solid line has no gap";
                     }});
}

// The pointer of one point at (5, 5), size pixels either side: each probe is an offset in pixels from the
// point and whether the marker covers it.
struct Probe {
    // dy grows downwards as pixel rows do, so a negative dy is above the point.
    int dx, dy;
    bool covered;
};

void PointerCase(std::vector<PictureCase>& cases, const std::string& name, TSeriesPointerStyle style,
                 int size, std::vector<Probe> probes) {
    cases.push_back({name,
                     [=](ChartPicture& f) {
                         auto* s = new TPointSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clGreen);
                         s->getPointer()->setStyle(style);
                         s->getPointer()->setHorizSize(size);
                         s->getPointer()->setVertSize(size);
                         // Without this the outline would add pixels of another colour at the
                         // edge, where the probes look.
                         s->getPointer()->getPen()->setVisible(false);
                         s->AddXY(5, 5);
                     },
                     [=](ChartPicture& f) {
                         const int x = f.X(5), y = f.Y(5);
                         EXPECT_EQ(f.At(x, y), clGreen);
                         // Two pixels past the size rather than one leaves room for rounding at
                         // the marker's edge.
                         EXPECT_EQ(f.At(x + size + 2, y), clWhite) << "beyond its size";
                         EXPECT_EQ(f.At(x, y + size + 2), clWhite) << "beyond its size";
                         EXPECT_EQ(f.At(x, y - size - 2), clWhite) << "beyond its size";
                         for (const Probe& p : probes) {
                             EXPECT_EQ(f.At(x + p.dx, y + p.dy) == clGreen, p.covered)
                                 << "at " << p.dx << ", " << p.dy;
                         }
                     }});
}

std::vector<PictureCase> PictureCases() {
    std::vector<PictureCase> cases;
    cases.push_back({"line_1px", [](ChartPicture& f) { Level(f, clBlue); },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.AtValue(5, 5), clBlue);
                         EXPECT_EQ(f.At(f.X(5), f.Y(5) - 1), clWhite);
                         EXPECT_EQ(f.At(f.X(5), f.Y(5) + 1), clWhite);
                     }});
    cases.push_back(
        {"line_2px", [](ChartPicture& f) { Level(f, clBlue)->getLinePen()->setWidth(2); },
         [](ChartPicture& f) {
             const int x = f.X(5), y = f.Y(5);
             // A line two pixels thick has no middle row, so it may lean up or down; exactly two
             // of the three rows around y must be blue, and the rows two away stay white.
             EXPECT_EQ((f.At(x, y - 1) == clBlue) + (f.At(x, y) == clBlue) + (f.At(x, y + 1) == clBlue), 2);
             EXPECT_EQ(f.At(x, y - 2), clWhite);
             EXPECT_EQ(f.At(x, y + 2), clWhite);
         }});
    PenCase(cases, "pen_solid", psSolid, false);
    PenCase(cases, "pen_dotted", psDot, true);
    PenCase(cases, "pen_dashed", psDash, true);
    PenCase(cases, "pen_dash_dot", psDashDot, true);
    PenCase(cases, "pen_dash_dot_dot", psDashDotDot, true);
    // The row where the line would run is counted in full, ends included, and must hold no blue at
    // all.
    cases.push_back({"pen_none", [](ChartPicture& f) { Level(f, clBlue)->getLinePen()->setStyle(psClear); },
                     [](ChartPicture& f) { EXPECT_EQ(f.CountInRow(f.Y(5), f.X(1), f.X(9), clBlue), 0); }});
    cases.push_back({"fast_line",
                     [](ChartPicture& f) {
                         auto* s = new TFastLineSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clMaroon);
                         s->AddXY(1, 5);
                         s->AddXY(9, 5);
                     },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.CountInRow(f.Y(5), f.X(1), f.X(9), clMaroon), f.X(9) - f.X(1) + 1);
                         EXPECT_EQ(f.At(f.X(5), f.Y(5) - 1), clWhite);
                     }});
    cases.push_back({"area",
                     [](ChartPicture& f) {
                         auto* s = new TAreaSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clLime);
                         // Only the outline is dotted; the fill under it must stay solid, as the
                         // checks at 2 and 0.2 show.
                         s->getLinePen()->setStyle(psDot);
                         s->AddXY(1, 4);
                         s->AddXY(9, 4);
                     },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.AtValue(5, 2), clLime) << "filled below the curve";
                         EXPECT_EQ(f.AtValue(5, 0.2), clLime) << "down to the axis";
                         EXPECT_EQ(f.AtValue(5, 6), clWhite) << "nothing above";
                         EXPECT_EQ(f.AtValue(0.5, 2), clWhite) << "nothing before the first point";
                         // Counted from 2 to 8, well inside the area's 1 to 9, so its side edges
                         // cannot add black pixels.
                         const int black = f.CountInRow(f.Y(4), f.X(2), f.X(8), clBlack);
                         EXPECT_GT(black, 0) << "the outline";
                         EXPECT_LT(black, f.X(8) - f.X(2) + 1) << "dotted";
                     }});
    cases.push_back({"gantt",
                     [](ChartPicture& f) {
                         auto* s = new TGanttSeries(&f.owner);
                         s->setParentChart(f.chart);
                         // Half the bar's height: a probe 4 pixels below the centre is still
                         // inside the bar and one 9 below is outside.
                         s->getPointer()->setVertSize(6);
                         // Arguments are start, end and row: this bar runs from 2 to 8 at height
                         // 5, the next from 3 to 4 at height 2.
                         s->AddGantt(2, 8, 5);
                         s->AddGantt(3, 4, 2);
                         // The index is the point's place in the series, so each bar is coloured
                         // after it has been added.
                         s->setValueColor(0, clBlue);
                         s->setValueColor(1, clFuchsia);
                     },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.AtValue(5, 5), clBlue);
                         EXPECT_EQ(f.At(f.X(2) + 2, f.Y(5) + 4), clBlue);
                         EXPECT_EQ(f.AtValue(1.5, 5), clWhite) << "before the start";
                         EXPECT_EQ(f.AtValue(8.5, 5), clWhite) << "after the end";
                         EXPECT_EQ(f.At(f.X(5), f.Y(5) + 9), clWhite) << "below the bar";
                         EXPECT_EQ(f.AtValue(3.5, 2), clFuchsia) << "each bar its colour";
                     }});
    cases.push_back({"point_series",
                     [](ChartPicture& f) {
                         auto* s = new TPointSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clTeal);
                         s->AddXY(3, 3);
                         s->AddXY(7, 7);
                     },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.AtValue(3, 3), clTeal);
                         EXPECT_EQ(f.AtValue(7, 7), clTeal);
                         EXPECT_EQ(f.AtValue(5, 5), clWhite) << "no line between the points";
                     }});
    // Corners of the box: the rectangle covers them, the circle does not; triangles point up or down.
    for (int n : {3, 6}) {
        const std::string size = std::to_string(n);
        PointerCase(cases, "pointer_rectangle_" + size, psRectangle, n,
                    {{n, n, true}, {-n, -n, true}, {n, 0, true}});
        // For size 6 the corner (6, 6) is about 8.5 pixels from the centre, outside the circle,
        // while (5, 0) and (0, -5) are inside it.
        PointerCase(cases, "pointer_circle_" + size, psCircle, n,
                    {{n, n, false}, {-n, -n, false}, {n - 1, 0, true}, {0, 1 - n, true}});
    }
    // The apex is at the top: 4 pixels above the centre is covered, as are places near the bottom
    // left corner, but not the upper corners.
    PointerCase(cases, "pointer_triangle_6", psTriangle, 6,
                {{0, -4, true}, {-5, 5, true}, {-5, -5, false}, {5, -5, false}});
    // The same probes turned upside down, so a triangle drawn the wrong way up fails one case or
    // the other.
    PointerCase(cases, "pointer_down_triangle_6", psDownTriangle, 6,
                {{0, 4, true}, {-5, -5, true}, {-5, 5, false}, {5, 5, false}});
    cases.push_back({"per_point_colour",
                     [](ChartPicture& f) {
                         TLineSeries* s = Level(f, clRed);
                         // Has to come before the third point is added: sorted by X, the blue
                         // point would land between 1 and 9 and colour the left half instead.
                         s->setXValuesOrder(loNone);
                         s->AddXY(5, 5, "", clBlue);
                     },
                     [](ChartPicture& f) {
                         // Points 1, 9, 5 sorted by the order they came: segments 1-9 red, 9-5 blue.
                         EXPECT_EQ(f.AtValue(3, 5), clRed);
                         // The last segment runs back from 9 to 5 over the red one, and a segment
                         // takes the colour of the point it ends at, so 7 is blue and 3 stays red.
                         EXPECT_EQ(f.AtValue(7, 5), clBlue);
                     }});
    cases.push_back({"inverted_bottom_axis",
                     [](ChartPicture& f) {
                         f.chart->getBottomAxis()->setInverted(true);
                         auto* s = new TPointSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clBlue);
                         s->AddXY(2, 5);
                     },
                     [](ChartPicture& f) {
                         EXPECT_GT(f.X(2), f.X(8));
                         // The picture is 400 pixels wide, so a small value now lies in the right
                         // half.
                         EXPECT_GT(f.X(2), 200);
                         EXPECT_EQ(f.AtValue(2, 5), clBlue);
                         // The mirrored column is where the point would be, more or less, if the
                         // axis turned its labels round but the series did not follow.
                         EXPECT_EQ(f.At(400 - f.X(2), f.Y(5)), clWhite);
                     }});
    cases.push_back({"right_and_top_axes",
                     [](ChartPicture& f) {
                         f.chart->getRightAxis()->SetMinMax(0, 100);
                         f.chart->getTopAxis()->SetMinMax(0, 100);
                         auto* s = new TPointSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clBlue);
                         s->setVertAxis(aRightAxis);
                         s->setHorizAxis(aTopAxis);
                         // 20 and 80 of 100 fall where 2 and 8 of 10 do, so the pixel can be
                         // checked through either pair of axes.
                         s->AddXY(20, 80);
                     },
                     [](ChartPicture& f) {
                         const int x = f.chart->getTopAxis()->CalcPosValue(20);
                         const int y = f.chart->getRightAxis()->CalcPosValue(80);
                         EXPECT_EQ(f.At(x, y), clBlue);
                         EXPECT_EQ(f.AtValue(2, 8), clBlue) << "the same place on the 0 .. 10 axes";
                         EXPECT_FALSE(vcl::testing::AxisLabels(f.chart->getRightAxis()).empty());
                         EXPECT_EQ(vcl::testing::AxisLabels(f.chart->getTopAxis()).back().Text, "100");
                     }});
    cases.push_back({"both_horizontal_axes",
                     [](ChartPicture& f) {
                         // Both axes must be automatic here, as only then do they take their range
                         // from the series, 100 to 200, and can be compared by their labels.
                         f.chart->getBottomAxis()->setAutomatic(true);
                         f.chart->getTopAxis()->setAutomatic(true);
                         auto* s = new TLineSeries(&f.owner);
                         s->setParentChart(f.chart);
                         s->setColor(clBlue);
                         s->setHorizAxis(aBothHorizAxis);
                         s->AddXY(100, 5);
                         s->AddXY(200, 5);
                     },
                     [](ChartPicture& f) {
                         EXPECT_EQ(f.AtValue(150, 5), clBlue);
                         std::vector<std::string> top, bottom;
                         for (const auto& l : vcl::testing::AxisLabels(f.chart->getTopAxis()))
                             top.push_back(l.Text.str());
                         for (const auto& l : vcl::testing::AxisLabels(f.chart->getBottomAxis()))
                             bottom.push_back(l.Text.str());
                         EXPECT_FALSE(top.empty());
                         // Equal lists alone would also hold for two axes without labels, hence
                         // the check for an empty one before it.
                         EXPECT_EQ(top, bottom) << "both axes cover the series";
                     }});
    cases.push_back({"inactive_series", [](ChartPicture& f) { Level(f, clBlue)->setActive(false); },
                     [](ChartPicture& f) { EXPECT_EQ(f.CountInRow(f.Y(5), f.X(1), f.X(9), clBlue), 0); }});
    // Taking the series off the chart does not delete it; the owner still holds it, which is what
    // lets the next case put it back.
    cases.push_back({"series_off_its_chart",
                     [](ChartPicture& f) { Level(f, clBlue)->setParentChart(nullptr); },
                     [](ChartPicture& f) { EXPECT_EQ(f.CountInRow(f.Y(5), f.X(1), f.X(9), clBlue), 0); }});
    cases.push_back({"series_put_back",
                     [](ChartPicture& f) {
                         TLineSeries* s = Level(f, clBlue);
                         s->setParentChart(nullptr);
                         s->setParentChart(f.chart);
                     },
                     [](ChartPicture& f) { EXPECT_EQ(f.AtValue(5, 5), clBlue) << "its points were kept"; }});
    return cases;
}

} // namespace

TEST(SeriesPicture, EachKindPenAndPointerDrawsWhereTheAxesPlaceIt) {
    for (const PictureCase& c : PictureCases()) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case, so no series or axis setting carries over to the next.
        ChartPicture f;
        c.build(f);
        // The order matters: the checks read pixels, which exist only once the chart has been
        // rendered.
        f.Render(c.name);
        c.check(f);
    }
}

TEST(SeriesPicture, MarksShowLabelValueOrPercentAbovePoints) {
    ChartPicture f;
    auto* s = new TPointSeries(&f.owner);
    s->setParentChart(f.chart);
    s->AddXY(2, 2, "first");
    s->AddXY(8, 6, "second");
    s->getMarks()->setVisible(true);
    // One series is rendered again for each style, so a style must replace the mark of the one
    // before.
    for (TSeriesMarksStyle style : {smsLabel, smsValue, smsPercent}) {
        s->getMarks()->setStyle(style);
        f.Render(std::string("marks_") + std::to_string(style));
        // The mark's box sits above the pointer, yellowish with a black frame.
        int marked = 0;
        // Scans the 26 rows from 30 to 5 pixels above the second point, clear of the pointer
        // itself. Text and frame take some of them, so more than 5 in the box colour is enough.
        for (int y = f.Y(6) - 30; y < f.Y(6) - 4; ++y)
            marked += f.At(f.X(8), y) == static_cast<TColor>(0xE1FFFF);
        EXPECT_GT(marked, 5) << style;
    }
    s->getMarks()->setVisible(false);
    f.Render("marks_hidden");
    // 12 pixels above the point lies inside the band scanned before, where the box would be.
    EXPECT_EQ(f.At(f.X(8), f.Y(6) - 12), clWhite);
}

// ---- Dense series ----

TEST(SeriesDense, ReductionToFourPointsPerColumnDrawsAlmostTheSamePixels) {
    // Renders the same 20000 noisy points with and without the reduction and compares the two
    // pictures pixel by pixel. With at most 400 columns there are 50 or more points to a column,
    // so the reduction has plenty to drop.
    ChartPicture f;
    auto* s = new TFastLineSeries(&f.owner);
    s->setParentChart(f.chart);
    s->setColor(clBlue);
    // A fixed seed repeats the same curve on every run, which keeps the tolerance below
    // meaningful.
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0, 0.8);
    for (int i = 0; i < 20000; ++i)
        s->AddXY(i * 10.0 / 20000, 5 + 3 * std::sin(i / 900.0) + noise(rng));
    f.Render("dense_reduced");
    TBitmap reduced;
    // The copy must be taken before the second render, which draws into f.picture again.
    reduced.Assign(&f.picture);
    vcl::testing::UseDenseReduction(false);
    f.Render("dense_full");
    // The switch is global, so it goes back on at once for the tests that follow.
    vcl::testing::UseDenseReduction(true);

    int drawn = 0, differ = 0;
    TCanvas a(&reduced), b(&f.picture);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) {
            // Each pixel is reduced to blue or not; drawn counts those blue in either picture,
            // differ those blue in just one.
            const bool pa = a.getPixel(x, y) == clBlue, pb = b.getPixel(x, y) == clBlue;
            drawn += pa || pb;
            differ += pa != pb;
        }
    // Guards the ratio: with an almost empty picture the comparison would say little. The whole
    // picture has 120000 pixels.
    EXPECT_GT(drawn, 20000);
    // Integer division: 20500 drawn pixels allow fewer than 20 different ones, about one in a
    // thousand.
    EXPECT_LT(differ, drawn / 1000) << differ << " of " << drawn;
}

TEST(SeriesDense, GrowingSeriesDrawsOnlyThePointsInTheBottomAxisRange) {
    ChartPicture f;
    auto* s = new TFastLineSeries(&f.owner);
    s->setParentChart(f.chart);
    // Without an order the series does not promise sorted X values, yet as long as each X is no
    // smaller than the last the visible range can still be picked out.
    s->setXValuesOrder(loNone); // as live curves keep theirs
    for (int i = 0; i < 600000; ++i)
        s->AddXY(i, i % 100);
    // X equals the index, so this range holds exactly the last 10000 points.
    f.chart->getBottomAxis()->SetMinMax(590000, 599999);
    f.chart->getLeftAxis()->SetMinMax(0, 100);
    f.Render("growing_last_10000");
    // The two extra points allow one neighbour on each side, which a line needs to reach the edge
    // of the range.
    EXPECT_LE(vcl::testing::PointsDrawn(f.chart, s), 10002);
    EXPECT_GE(vcl::testing::PointsDrawn(f.chart, s), 10000);

    // Once an X falls back, every point is gone through.
    s->AddXY(0, 50);
    f.Render("fallen_back");
    // All 600000 points and the one that fell back are now visited, since the visible ones can no
    // longer be taken as one run.
    EXPECT_EQ(vcl::testing::PointsDrawn(f.chart, s), 600001);
}
