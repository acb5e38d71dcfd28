/*
 * Checks how a chart axis finds its range and where it puts its labels. Each test builds a
 * ChartPicture, sets up an axis, and reads back the range, the pixel of a value or the list of
 * labels. Ranges can be read straight after the set-up, while the label tests render first and
 * then ask AxisLabels for what that picture used. Pixels count downwards, so on a vertical axis a
 * larger value has a smaller pixel.
 */
#include "platform/tee/ChartAxis.h"

#include "platform/tee/Series.h"
#include "platform/vcl/DateTime.h"
#include "platform/vcl/Testing.h"
#include "tests/platform/ChartFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using fixture::ChartPicture;
using vcl::testing::AxisLabels;

namespace {

// Add gives each point the count of points before it as X, so {2, 8} becomes (0, 2) and (1, 8).
// The fixture's owner gets the series, so callers do not delete it. An empty list still attaches a
// series, which is enough to bring an axis into use.
TLineSeries* LineOf(ChartPicture& f, std::vector<double> ys) {
    auto* s = new TLineSeries(&f.owner);
    s->setParentChart(f.chart);
    for (double y : ys)
        s->Add(y);
    return s;
}

std::vector<std::string> Texts(const TChartAxis* axis) {
    std::vector<std::string> out;
    for (const auto& l : AxisLabels(axis))
        out.push_back(l.Text.str());
    return out;
}

} // namespace

TEST(ChartAxis, AutomaticRangeCoversTheActiveSeriesAttachedToIt) {
    struct Case {
        const char* why;
        std::function<void(ChartPicture&)> build;
        double minimum, maximum;
    };
    const std::vector<Case> cases = {
        {"points of a series with hidden pointer and no line still count",
         [](ChartPicture& f) {
             LineOf(f, {2, 8, 5})->getLinePen()->setVisible(false);
         },
         2, 8},
        {"an inactive series does not count",
         [](ChartPicture& f) {
             LineOf(f, {2, 8});
             LineOf(f, {-50, 100})->setActive(false);
         },
         2, 8},
        {"a series on the right axis does not count on the left",
         [](ChartPicture& f) {
             LineOf(f, {2, 8});
             LineOf(f, {-50, 100})->setVertAxis(aRightAxis);
         },
         2, 8},
        {"a series taken off the chart does not count",
         [](ChartPicture& f) {
             LineOf(f, {2, 8});
             LineOf(f, {-50, 100})->setParentChart(nullptr);
         },
         2, 8},
        {"a span of 0 becomes value - 1 .. value + 1",
         [](ChartPicture& f) {
             LineOf(f, {5, 5, 5});
         },
         4, 6},
        {"no points at all", [](ChartPicture&) {}, -1, 1},
        {"a visible pointer without inflate-margins keeps the range",
         [](ChartPicture& f) {
             TLineSeries* s = LineOf(f, {2, 8});
             s->getPointer()->setVisible(true);
             s->getPointer()->setInflateMargins(false);
         },
         2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ChartPicture f;
        // The fixture has fixed this axis at 0 .. 10, so without this line each case would read 0
        // and 10 back, whatever its series hold.
        f.chart->getLeftAxis()->setAutomatic(true);
        c.build(f);
        // Nothing has been rendered at this point, so the getters must work out the range from the
        // series themselves.
        EXPECT_DOUBLE_EQ(f.chart->getLeftAxis()->getMinimum(), c.minimum);
        EXPECT_DOUBLE_EQ(f.chart->getLeftAxis()->getMaximum(), c.maximum);
    }
}

TEST(ChartAxis, VisiblePointerWithInflateMarginsKeepsItsPointersInside) {
    ChartPicture f;
    f.chart->getLeftAxis()->setAutomatic(true);
    f.chart->getBottomAxis()->setAutomatic(true);
    TLineSeries* s = LineOf(f, {2, 8});
    s->getPointer()->setVisible(true);
    s->getPointer()->setHorizSize(5);
    s->getPointer()->setVertSize(7);
    TChartAxis* left = f.chart->getLeftAxis();
    TChartAxis* bottom = f.chart->getBottomAxis();
    EXPECT_LT(left->getMinimum(), 2);
    EXPECT_GT(left->getMaximum(), 8);
    // The minimum lies lower on the picture than 2 and so has the larger pixel. The gap is exactly
    // the vertical pointer size, 7, which means the margin is reckoned in pixels and not as a
    // share of the range.
    EXPECT_EQ(left->CalcPosValue(left->getMinimum()) - left->CalcPosValue(2), 7);
    EXPECT_EQ(left->CalcPosValue(8) - left->CalcPosValue(left->getMaximum()), 7);
    // The first point has X 0, and pixels grow to the right, so here the minimum is subtracted.
    // The gap is the horizontal size, 5.
    EXPECT_EQ(bottom->CalcPosValue(0) - bottom->CalcPosValue(bottom->getMinimum()), 5);
    f.Render("inflate_margins");
    // The last point is (1, 8): its centre has the fill colour, and the row 7 pixels higher still
    // belongs to the pointer's outline.
    EXPECT_EQ(f.At(f.X(1), f.Y(8)), clRed);
    EXPECT_EQ(f.At(f.X(1), f.Y(8) - 7), clBlack) << "the outline at the top of the last pointer is drawn";
}

TEST(ChartAxis, StepsAndLabelTexts) {
    struct Case {
        const char* why;
        std::function<void(TChartAxis*)> set;
        char decimal;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {"1, 2 or 5 x 10^n: 0 .. 100 on the left axis gives 10",
         [](TChartAxis* a) { a->SetMinMax(0, 100); },
         '.',
         {"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}},
        {"the same below 1",
         [](TChartAxis* a) { a->SetMinMax(0, 0.001); },
         '.',
         {"0", "0.0001", "0.0002", "0.0003", "0.0004", "0.0005", "0.0006", "0.0007", "0.0008", "0.0009",
          "0.001"}},
        {"0.##### keeps at most five decimals and drops trailing zeros",
         [](TChartAxis* a) {
             // The ticks are 0, 1/3, 2/3 and 1. At five decimals 2/3 rounds up to 0.66667, and the
             // last tick must still be there although a third has no exact binary value.
             a->SetMinMax(0, 1);
             a->setIncrement(1.0 / 3);
             a->setLabelsSeparation(0);
         },
         '.',
         {"0", "0.33333", "0.66667", "1"}},
        {"the user's decimal comma",
         [](TChartAxis* a) {
             a->SetMinMax(-1, 1);
             a->setIncrement(0.25);
             a->setLabelsSeparation(0);
         },
         ',',
         {"-1", "-0,75", "-0,5", "-0,25", "0", "0,25", "0,5", "0,75", "1"}},
        {"a fixed step finer than the labels allow is widened to a whole multiple of itself",
         [](TChartAxis* a) {
             // The empty list of labels below means that only the general checks at the end of the
             // loop apply to this case.
             a->SetMinMax(0, 100);
             a->setIncrement(1);
             a->setLabelsSeparation(100);
         },
         '.',
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Lives for one pass of the loop and is made before the chart, so the labels of this case
        // are written with its own decimal sign.
        vcl::testing::ScopedDecimalSeparator separator(c.decimal);
        ChartPicture f;
        TChartAxis* left = f.chart->getLeftAxis();
        // Set before the case's own changes, so a case could still replace the format.
        left->setAxisValuesFormat("0.#####");
        c.set(left);
        f.Render("labels");
        if (!c.labels.empty()) {
            EXPECT_EQ(Texts(left), c.labels);
        }
        // Never two labels closer than a label's height, whatever the step asked for.
        const auto labels = AxisLabels(left);
        // The step is taken from the first two labels, so fewer than two would make the lines
        // below read past the end.
        ASSERT_GE(labels.size(), 2u);
        const double step = labels[1].Value - labels[0].Value;
        // Only an increment above 0 is a step that was asked for, and the test also keeps the
        // division below from dividing by zero.
        if (left->getIncrement() > 0) {
            // The ratio must be a whole number: with an increment of 1, a drawn step of 10 passes
            // and one of 2.5 does not.
            EXPECT_NEAR(step / left->getIncrement(), std::round(step / left->getIncrement()), 1e-9);
            if (left->getLabelsSeparation() == 100) {
                // Labels run from low to high values, so the first has the larger pixel and the
                // difference is positive.
                EXPECT_GE(labels[0].Pixel - labels[1].Pixel, 2 * 11);
            }
        }
    }
}

TEST(ChartAxis, DateTimeLabelsAtMultiplesOfTheTimeSteps) {
    ChartPicture f;
    TChartAxis* bottom = f.chart->getBottomAxis();
    bottom->setDateTime(true);
    bottom->setDateTimeFormat("hh:nn:ss");
    bottom->setLabelsSeparation(50);
    // A date-time counts days, with the time as a fraction of a day, so a date and a time can
    // simply be added. Ten minutes are 10/1440 of a day.
    const double start = EncodeDate(2025, 1, 1) + EncodeTime(10, 0, 0, 0);
    bottom->SetMinMax(start, start + EncodeTime(0, 10, 0, 0));
    TChartAxis* top = f.chart->getTopAxis();
    top->setDateTime(true);
    top->setDateTimeFormat("dd / MM / yyyy");
    top->setLabelsSeparation(100);
    // 4 January 2025 is day 45661, which is 6523 times 7, so steps of seven days counted from the
    // origin fall on the 4th and the 11th. The range starts on day 45658, which is no multiple of
    // 7 and gets no label.
    top->SetMinMax(EncodeDate(2025, 1, 1), EncodeDate(2025, 1, 11));
    // The top axis shows while a series uses it.
    LineOf(f, {})->setHorizAxis(aBothHorizAxis);
    f.Render("date_time_labels");
    EXPECT_EQ(Texts(bottom), (std::vector<std::string>{"10:00:00", "10:05:00", "10:10:00"}));
    // Steps of whole days counted from the date-time origin, not rounded to calendar weeks or months.
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"04 / 01 / 2025", "11 / 01 / 2025"}));
}

TEST(ChartAxis, AStepOfAMillionthOverAThousandDrawsAGridLineEveryTwoPixelsAtMost) {
    ChartPicture f;
    TChartAxis* left = f.chart->getLeftAxis();
    left->SetMinMax(0, 1000);
    // Taken literally, this step would give 1000 / 0.000001, a thousand million ticks, so the axis
    // has to widen it before it draws anything.
    left->setIncrement(1e-6);
    left->setLabelsSeparation(0);
    left->getGrid()->setVisible(true);
    f.Render("millionth_step");
    const auto labels = AxisLabels(left);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_LE(labels.size(), 200u);
    for (std::size_t i = 1; i < labels.size(); ++i)
        ASSERT_GE(labels[i - 1].Pixel - labels[i].Pixel, 2) << i;
    // The widened step must remain a whole number of millionths. A step of 10 would be ten million
    // of them, hence a tolerance on the ratio and not on the step.
    const double multiple = (labels[1].Value - labels[0].Value) / 1e-6;
    EXPECT_NEAR(multiple, std::round(multiple), 1e-6);

    // With a separation asked for, keeping grid lines two pixels apart is no longer enough: the
    // label texts themselves must not touch.
    left->setLabelsSeparation(10);
    f.Render("millionth_step_apart");
    const auto apart = AxisLabels(left);
    for (std::size_t i = 1; i < apart.size(); ++i)
        ASSERT_GE(apart[i - 1].Pixel - apart[i].Pixel, 11) << "labels overlap at " << i;
}

TEST(ChartAxis, LabelStylesShowValuesPointLabelsOrNothing) {
    ChartPicture f;
    auto* s = new TPointSeries(&f.owner);
    s->setParentChart(f.chart);
    s->AddXY(2, 5, "C1: 2.50 - 40.00");
    // This point has no label, so the text style must skip it and not fall back to its value.
    s->AddXY(4, 5);
    s->AddXY(7, 5, "C1: 5.00 - 40.00");
    TChartAxis* bottom = f.chart->getBottomAxis();
    bottom->setLabelStyle(talText);
    bottom->setLabelsAngle(90);
    f.Render("point_labels");
    const auto labels = AxisLabels(bottom);
    ASSERT_EQ(labels.size(), 2u) << "points without a label have none";
    EXPECT_EQ(labels[0].Text, "C1: 2.50 - 40.00");
    EXPECT_EQ(labels[1].Pixel, bottom->CalcPosValue(7));
    // Kept now because each render lays the plot out anew, and Y(0) then answers for the latest
    // picture.
    const int plotBottom = f.Y(0);

    bottom->setLabelStyle(talNone);
    f.Render("no_labels");
    EXPECT_TRUE(AxisLabels(bottom).empty());
    // Pixels count downwards, so a larger Y(0) means that the plot reaches further down.
    EXPECT_GT(f.Y(0), plotBottom) << "upright labels took more room than none";

    bottom->setLabelStyle(talValue);
    // Turning the labels off must win over a style that would show values.
    bottom->setLabels(false);
    f.Render("labels_hidden");
    EXPECT_TRUE(AxisLabels(bottom).empty());
}
