#pragma once
// A chart of 400 x 300 pixels with fixed axes 0 .. 10, a white wall, no grid and no legend, rendered
// offscreen into a picture that is kept as a PNG under the build folder's artefacts/chart/.

#include "platform/tee/Chart.h"
#include "platform/tee/TeeTesting.h"
#include "platform/vcl/Canvas.h"

#include <gtest/gtest.h>

#include <string>

namespace fixture {

class ChartPicture {
public:
    ChartPicture() : chart(new TChart(&owner)) {
        chart->setColor(clWhite);
        chart->getLegend()->setVisible(false);
        for (TChartAxis* a :
             {chart->getLeftAxis(), chart->getBottomAxis(), chart->getRightAxis(), chart->getTopAxis()}) {
            a->SetMinMax(0, 10);
            a->getGrid()->setVisible(false);
        }
    }

    // Renders the chart and keeps the picture as artefacts/chart/<name>.png.
    void Render(const std::string& name) {
        vcl::testing::RenderChart(chart, 400, 300, &picture);
        EXPECT_TRUE(vcl::testing::SavePng(
            &picture, AnsiString(std::string(VENTRIX_ARTEFACTS "/chart/") + name + ".png")));
    }

    TColor At(int x, int y) { return TCanvas(&picture).getPixel(x, y); }
    // The pixel of a point placed through the bottom and left axes.
    int X(double v) const { return chart->getBottomAxis()->CalcPosValue(v); }
    int Y(double v) const { return chart->getLeftAxis()->CalcPosValue(v); }
    TColor AtValue(double x, double y) { return At(X(x), Y(y)); }

    // Pixels of colour along a row from x0 to x1 (both included).
    int CountInRow(int y, int x0, int x1, TColor colour) {
        int n = 0;
        for (int x = x0; x <= x1; ++x)
            n += At(x, y) == colour;
        return n;
    }

    TComponent owner{nullptr};
    TChart* chart;
    TBitmap picture;
};

} // namespace fixture
