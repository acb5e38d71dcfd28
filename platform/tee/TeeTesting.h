#pragma once
// Test hooks of the chart layer: what a chart drew last, how often it painted, a chart rendered at a
// chosen size, the dense-series reduction switched off to compare, and pictures kept as PNG files.

#include "platform/tee/Chart.h"
#include "platform/vcl/AnsiString.h"
#include "platform/vcl/Graphics.h"

#include <vector>

namespace vcl::testing {

struct TAxisLabel {
    double Value;
    AnsiString Text;
    int Pixel; // along the axis, in the chart's client pixels
};

// The labels of axis as the chart's last paint drew them, in drawing order.
std::vector<TAxisLabel> AxisLabels(const TChartAxis* axis);
// Paints of the chart's own image so far.
int PaintCount(const TChart* chart);
// How many points of series the chart's last paint went through.
int PointsDrawn(const TChart* chart, const TChartSeries* series);
// Gives the chart that size, paints it and copies its image into picture.
void RenderChart(TChart* chart, int width, int height, TBitmap* picture);
// On by default.
void UseDenseReduction(bool on);
// Writes the picture as a PNG file, creating its folder; false when it cannot.
bool SavePng(const TGraphic* picture, const AnsiString& fileName);
// Prints the chart into rect (points of a 595 x 842 page) of a one-page PDF file, through a canvas whose
// painter stays open for the whole document as a printer's does; false when the file cannot be written.
bool PrintChartToPdf(TChart* chart, const TRect& rect, const AnsiString& fileName);

} // namespace vcl::testing
