// The cycling action's per-sample chain (reversal detection, resampling at 1,024 points per cycle through the
// three FIR filters, collection and the averaging of the collected cycles) in machine samples per second,
// against the board's 1,000 samples per second. At 20 Hz, the fastest the actuator cycles, each sample
// yields about 20 resampled points on three channels: the heaviest load the chain meets.

#include "machine/CadenaMovCic.h"
#include "bench/Limite.h"
#include "machine/MuestraMaquina.h"
#include "records/CoeficientesFiltro.h"
#include "records/Filtro.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kMuestrasPorSPlaca = 1000.0;
constexpr double kFrecHz = 20.0;
constexpr int kCiclosProm = 3;

// One second of samples of a 50 mm stroke at kFrecHz with a damping force, as the board reports them.
std::vector<TMuestraMaquina> UnSegundo() {
    std::vector<TMuestraMaquina> m(1000);
    double previa = 0.0;
    for (int i = 0; i < 1000; ++i) {
        const double t = (i + 1) * 0.001;
        const double p = 25.0 * std::sin(2 * 3.141592653589793 * kFrecHz * t);
        TMuestraMaquina& s = m[static_cast<std::size_t>(i)];
        s.Segundos = t;
        s.PosAmort.DeltaT = 0.001;
        s.PosAmort.TiempoAcum = t;
        s.PosAmort.NetaCruda = s.PosAmort.Neta = p;
        s.PosAmort.VelocidadNeta = (p - previa) / 0.001;
        s.FuerzaAmort.Neta = 20.0 + 0.5 * s.PosAmort.VelocidadNeta;
        previa = p;
    }
    return m;
}

void CadenaPorMuestra(benchmark::State& state) {
    TFiltro fuerza(CoeficientesFiltroA().data(), kTapsFiltroA, 16);
    TFiltro posicion(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    TFiltro velocidad(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    TCadenaMovCic cadena(&posicion, &velocidad, &fuerza);
    cadena.IniciarDetectores(1.0);
    const std::vector<TMuestraMaquina> muestras = UnSegundo();
    // The same second replayed with its times moved on, so the stream stays continuous.
    double desfase = 0.0;
    for (auto _ : state) {
        for (const TMuestraMaquina& base : muestras) {
            TMuestraMaquina m = base;
            m.Segundos += desfase;
            m.PosAmort.TiempoAcum += desfase;
            cadena.ProcesarMuestra(m, kFrecHz);
            cadena.Colectar(0.0);
            // One averaged cycle every N + 2 cycles, as the measuring phase makes its results.
            if (cadena.CuentaCiclos >= kCiclosProm + 2) {
                benchmark::DoNotOptimize(cadena.Promediar(kCiclosProm));
                cadena.CuentaCiclos = -1;
                cadena.ReiniciarColeccion();
            }
            cadena.CerrarMuestra(m);
        }
        desfase += 1.0;
        benchmark::ClobberMemory();
    }
    state.counters["muestras_por_s"] =
        benchmark::Counter(double(muestras.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["limite_por_s"] = kMuestrasPorSPlaca;
}
BENCHMARK(CadenaPorMuestra);

} // namespace

int main(int argc, char** argv) {
    return limite::CorrerContraLimite(argc, argv, "muestras_por_s", "limite_por_s", "samples/s");
}
