// Frames of a live chart: a graph window's 570 x 319 chart holding a 20,000-point line series, 100 points
// appended and the chart repainted into its image per frame, beside the 25 Hz a live chart needs and beside
// a plain QPainter polyline of the same 20,000 points, mapped the same way, into an image of the same size.
// Then a growing series of 600,000 points whose bottom axis shows its last 10,000, beside a series of 10,000.

#include "bench/Limite.h"
#include "platform/tee/Chart.h"
#include "platform/tee/Series.h"
#include "platform/vcl/Forms.h"

#include <QImage>
#include <QPainter>
#include <QPointF>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 570, kHeight = 319;
constexpr int kShown = 20000;      // points on the chart
constexpr int kPerFrame = 100;     // appended per frame
constexpr double kLiveHz = 25;     // what a live chart needs
constexpr double kGrowthRatio = 2; // the 600,000-point series may take at most twice the 10,000-point one

// A force signal with noise, one value per sample.
struct Signal {
    std::mt19937 rng{3};
    std::normal_distribution<double> noise{0, 4};
    double Next(long i) { return 100 * std::sin(i / 700.0) + noise(rng); }
};

struct LiveChart {
    TComponent owner{nullptr};
    TChart* chart = new TChart(&owner);
    TLineSeries* series = new TLineSeries(&owner);
    Signal signal;
    long count = 0;

    explicit LiveChart(long points, long shown) : shown_(shown) {
        chart->SetBounds(0, 0, kWidth, kHeight);
        chart->getLegend()->setVisible(false);
        chart->getLeftAxis()->setAxisValuesFormat("0.#####");
        chart->getBottomAxis()->setAxisValuesFormat("0.#####");
        series->setParentChart(chart);
        series->setColor(clBlack);
        Append(points);
    }
    void Append(long n) {
        for (long k = 0; k < n; ++k, ++count)
            series->AddXY(static_cast<double>(count), signal.Next(count));
        // The window follows the newest points, as the live data window does.
        chart->getBottomAxis()->SetMinMax(static_cast<double>(count - shown_),
                                          static_cast<double>(count - 1));
    }

private:
    long shown_;
};

void Fps(benchmark::State& state) {
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ChartFrame(benchmark::State& state) {
    LiveChart live(kShown, kShown);
    for (auto _ : state) {
        live.Append(kPerFrame);
        live.chart->Repaint();
    }
    Fps(state);
}
BENCHMARK(BM_ChartFrame)->Unit(benchmark::kMillisecond);

// The same points through the chart's own mapping, drawn as one polyline with a 1-pixel pen.
void BM_PlainPolyline(benchmark::State& state) {
    LiveChart live(kShown, kShown);
    live.chart->Repaint();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    std::vector<QPointF> points(kShown);
    for (auto _ : state) {
        live.Append(kPerFrame);
        TChartAxis* bottom = live.chart->getBottomAxis();
        TChartAxis* left = live.chart->getLeftAxis();
        const double x0 = bottom->CalcPosValue(bottom->getMinimum()),
                     x1 = bottom->CalcPosValue(bottom->getMaximum());
        const double y0 = left->CalcPosValue(left->getMinimum()), y1 = left->CalcPosValue(left->getMaximum());
        const double bx = (x1 - x0) / (bottom->getMaximum() - bottom->getMinimum());
        const double by = (y1 - y0) / (left->getMaximum() - left->getMinimum());
        const int first = live.series->getCount() - kShown;
        for (int k = 0; k < kShown; ++k) {
            const double x = live.series->getXValue(first + k), y = live.series->getYValue(first + k);
            points[static_cast<std::size_t>(k)] =
                QPointF(std::floor(x0 + (x - bottom->getMinimum()) * bx + 0.5) + 0.5,
                        std::floor(y0 + (y - left->getMinimum()) * by + 0.5) + 0.5);
        }
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 1));
        painter.drawPolyline(points.data(), kShown);
        benchmark::DoNotOptimize(image.bits());
    }
    Fps(state);
}
BENCHMARK(BM_PlainPolyline)->Unit(benchmark::kMillisecond);

void BM_Growing600000(benchmark::State& state) {
    LiveChart live(600000, 10000);
    for (auto _ : state) {
        live.Append(kPerFrame);
        live.chart->Repaint();
    }
    Fps(state);
}
BENCHMARK(BM_Growing600000)->Unit(benchmark::kMillisecond);

void BM_Series10000(benchmark::State& state) {
    LiveChart live(10000, 10000);
    for (auto _ : state) {
        live.Append(kPerFrame);
        live.chart->Repaint();
    }
    Fps(state);
}
BENCHMARK(BM_Series10000)->Unit(benchmark::kMillisecond);

} // namespace

// Every figure is held against its limit when the runs it needs were picked.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    auto fps = limite::Capturar(argc, argv, "fps");
    bool ok = true;
    auto judge = [&](bool pass) {
        ok = ok && pass;
        return pass ? "OK" : "BELOW LIMIT";
    };
    if (fps.count("BM_ChartFrame")) {
        const double chart = fps["BM_ChartFrame"];
        std::printf("chart frame %.1f fps | limit %.0f fps: %s\n", chart, kLiveHz, judge(chart >= kLiveHz));
        if (fps.count("BM_PlainPolyline"))
            std::printf("chart frame %.1f fps | plain polyline %.1f fps, limit: no slower: %s\n", chart,
                        fps["BM_PlainPolyline"], judge(chart >= fps["BM_PlainPolyline"]));
    }
    if (fps.count("BM_Growing600000") && fps.count("BM_Series10000")) {
        const double grown = fps["BM_Growing600000"], small = fps["BM_Series10000"];
        std::printf(
            "600,000-point series showing 10,000 %.1f fps | 10,000-point series %.1f fps, limit: at least "
            "1/%.0f of it: %s\n",
            grown, small, kGrowthRatio, judge(grown * kGrowthRatio >= small));
    }
    return ok ? 0 : 1;
}
