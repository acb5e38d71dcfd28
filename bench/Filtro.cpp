// Throughput of the cycling chain's filtering and of the command-curve resampling, in samples per second,
// against what the live chain needs: 1024 resampled points per cycle at up to 20 Hz on three channels.

#include "records/Filtro.h"
#include "bench/Limite.h"
#include "records/CoeficientesFiltro.h"
#include "records/Senales.h"

#include <benchmark/benchmark.h>

#include <cmath>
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

} // namespace

int main(int argc, char** argv) {
    return limite::CorrerContraLimite(argc, argv, "muestras_por_s", "limite_por_s", "samples/s");
}
