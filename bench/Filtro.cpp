// Throughput of the cycling chain's filtering and of the command-curve resampling, in samples per second,
// against what the live chain needs: 1024 resampled points per cycle at up to 20 Hz on three channels.

#include "records/Filtro.h"
#include "records/CoeficientesFiltro.h"
#include "records/Senales.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <vector>

namespace {

constexpr double kLimiteMuestrasPorS = 20.0 * 1024.0 * 3.0;

void FiltrarVector129Taps(benchmark::State& state) {
    TFiltro filtro(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    const std::int32_t n = 20480; // one second of one channel at 20 Hz
    std::vector<double> entrada(n), salida(n);
    for (std::int32_t i = 0; i < n; ++i)
        entrada[i] = std::sin(2.0 * 3.141592653589793 * i / 1024.0);
    for (auto _ : state) {
        filtro.FiltrarVector(salida.data(), entrada.data(), n);
        benchmark::DoNotOptimize(salida.data());
        benchmark::ClobberMemory();
    }
    state.counters["muestras_por_s"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["limite_por_s"] = kLimiteMuestrasPorS;
}
BENCHMARK(FiltrarVector129Taps);

void RemuestrearUniformeCurva(benchmark::State& state) {
    // A 10 s curve table at 10 ms onto the boards' 1 ms command grid.
    const std::int32_t n = 1001;
    std::vector<float> tabla(n);
    for (std::int32_t i = 0; i < n; ++i)
        tabla[i] = static_cast<float>(25.0 * (1.0 - std::cos(0.02 * i)));
    const std::int32_t puntos = RemuestrearUniforme(nullptr, 0, tabla.data(), 0.001, n, 0.01);
    std::vector<float> salida(puntos);
    for (auto _ : state) {
        benchmark::DoNotOptimize(RemuestrearUniforme(salida.data(), puntos, tabla.data(), 0.001, n, 0.01));
        benchmark::ClobberMemory();
    }
    state.counters["muestras_por_s"] =
        benchmark::Counter(double(puntos), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["limite_por_s"] = kLimiteMuestrasPorS;
}
BENCHMARK(RemuestrearUniformeCurva);

// Prints each figure beside its limit after the usual table.
class ReporteConLimite : public benchmark::ConsoleReporter {
public:
    ReporteConLimite() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto cifra = r.counters.find("muestras_por_s");
            const auto limite = r.counters.find("limite_por_s");
            if (cifra == r.counters.end() || limite == r.counters.end()) continue;
            const bool ok = cifra->second.value >= limite->second.value;
            char linea[200];
            std::snprintf(linea, sizeof linea, "%s: %.4g samples/s, limit %.4g samples/s: %s\n",
                          r.benchmark_name().c_str(), cifra->second.value, limite->second.value,
                          ok ? "OK" : "BELOW LIMIT");
            GetOutputStream() << linea;
            if (!ok) debajo = true;
        }
        GetOutputStream().flush();
    }
    bool debajo = false;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReporteConLimite reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return reporte.debajo ? 1 : 0;
}
