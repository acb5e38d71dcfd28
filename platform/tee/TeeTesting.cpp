/*
 * Lets tests inspect a chart's last paint, render it to a bitmap or PDF, save pictures as PNG and
 * switch dense-series reduction. The readers take labels and counts straight from the Impl and
 * paint nothing, so a test has to paint first, for instance with RenderChart. PDF output goes
 * through a canvas whose surface hands out one already open painter.
 */
#include "platform/tee/TeeTesting.h"

#include "platform/tee/internal/ChartImpl.h"
#include "platform/vcl/internal/CanvasSurface.h"
#include "platform/vcl/internal/Pictures.h"

#include <QPageSize>
#include <QPdfWriter>

#include <filesystem>
#include <system_error>

namespace tee::detail {

namespace {
// One flag for the whole process: a test that turns it off must turn it on again, or later charts
// draw without it.
bool gDenseReduction = true;
}

bool DenseReduction() {
    return gDenseReduction;
}

void SetDenseReduction(bool on) {
    gDenseReduction = on;
}

} // namespace tee::detail

namespace vcl::testing {

std::vector<TAxisLabel> AxisLabels(const TChartAxis* axis) {
    std::vector<TAxisLabel> out;
    for (const auto& l : axis->impl().drawnLabels)
        out.push_back({l.value, l.text, l.pixel});
    return out;
}

int PaintCount(const TChart* chart) {
    return chart->impl().paintCount;
}

int PointsDrawn(const TChart* chart, const TChartSeries* series) {
    const auto& drawn = chart->impl().pointsDrawn;
    const auto it = drawn.find(series);
    return it == drawn.end() ? 0 : it->second;
}

void RenderChart(TChart* chart, int width, int height, TBitmap* picture) {
    chart->SetBounds(chart->getLeft(), chart->getTop(), width, height);
    chart->Repaint();
    // copy() detaches the pixels, so later paints of the chart leave the picture as it is.
    picture->impl().image = chart->impl().image.copy();
}

void UseDenseReduction(bool on) {
    tee::detail::SetDenseReduction(on);
}

bool SavePng(const TGraphic* picture, const AnsiString& fileName) {
    const std::filesystem::path path(fileName.ToUtf8());
    std::error_code ignored;
    // A folder that could not be made shows up as a failed save, so the error code is dropped.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    return picture->impl().image.save(QString::fromStdString(path.string()), "PNG");
}

} // namespace vcl::testing

namespace {

// A page: no pixels to read, one painter for the whole document.
class PdfSurface : public vcl::detail::CanvasSurface {
public:
    explicit PdfSurface(QPainter* painter) : painter_(painter) {}
    QImage* Image() override { return nullptr; }
    QPaintDevice* Device() override { return nullptr; }
    QPainter* OpenPainter() override { return painter_; }

private:
    // Borrowed: PrintChartToPdf owns the painter, which outlives the canvas.
    QPainter* painter_;
};

} // namespace

bool vcl::testing::PrintChartToPdf(TChart* chart, const TRect& rect, const AnsiString& fileName) {
    QPdfWriter pdf(QString::fromStdString(fileName.ToUtf8()));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one device unit is one point, the unit of rect.
    pdf.setResolution(72);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf)) return false;
    TCanvas canvas(std::make_unique<PdfSurface>(&painter));
    chart->PrintPartialCanvas(&canvas, rect);
    return painter.end();
}
