// One step of the post-rig action on four Brom III machines: matching each machine's samples by board time
// and appending the set to the collection, in sets per second, beside the boards' 1,000 sets per second.
// Each iteration the four simulated boards on one bus send 1 s of frames, which a receive pump pass every
// 10 ms puts into the machines' rings (not timed); then every complete set is taken (timed).

#include "bench/Limite.h"
#include "machine/ColeccionPostRig.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ThreadPostRig.h"
#include "platform/d2xx/D2xx.h"
#include "sim/SimBromIII.h"
#include "sim/SimBusBromIII.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMaquinas = 4;
constexpr double kConjuntosPlaca = 1000.0; // a data frame a millisecond
constexpr int kPasadas = 100;              // of 10 ms: 1 s of frames an iteration

void SinPausa(unsigned) {}

void Bombear(TMaquina& m) {
    std::uint32_t n = 0;
    if (m.BytesPendientes(n) && n > 0) m.LeerPuerto(n);
    m.ProcesarTramas();
}

void BM_AlinearYColectar(benchmark::State& state) {
    d2xx::setHardwareEnabled(false);
    setPausador(&SinPausa);
    const AnsiString dir = AnsiString::FromUtf8(std::filesystem::temp_directory_path().string() + "/");
    TSimBusBromIII bus;
    std::vector<std::unique_ptr<TSimBromIII>> placas;
    std::vector<std::unique_ptr<TMaquina>> maquinas;
    TMaquina* punteros[kMaquinas] = {};
    for (int i = 0; i < kMaquinas; ++i) {
        const std::string serie = "BMPR" + std::to_string(i);
        placas.push_back(std::make_unique<TSimBromIII>(serie, &bus, static_cast<std::uint16_t>(i + 1)));
        placas.back()->setEnviarCanales(false);
        maquinas.push_back(std::make_unique<TMaquina>(dir, i));
        if (!maquinas.back()->ConectarNumSerie(serie.c_str())) state.SkipWithError("machine not connected");
        punteros[i] = maquinas.back().get();
    }
    for (TMaquina* m : punteros)
        m->ReiniciarLectores();

    TColeccionPostRig coleccion;
    TThreadPostRig::TConjunto conjunto;
    double totalS = 0.0;
    std::int64_t conjuntos = 0;
    for (auto _ : state) {
        coleccion.Iniciar(kMaquinas, false);
        coleccion.Reservar(static_cast<std::int32_t>(kPasadas * 10));
        for (int p = 0; p < kPasadas; ++p) {
            bus.Avanzar(0.01);
            for (TMaquina* m : punteros)
                Bombear(*m);
        }
        const auto t0 = std::chrono::steady_clock::now();
        int n = 0;
        while (TThreadPostRig::Alinear(punteros, kMaquinas, false, conjunto) &&
               coleccion.Agregar(conjunto.Muestras, nullptr, conjunto.Tiempo * 1e-6))
            ++n;
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        benchmark::DoNotOptimize(coleccion.getCantidad());
        totalS += s;
        conjuntos += n;
    }
    state.counters["sets_per_s"] = totalS > 0 ? static_cast<double>(conjuntos) / totalS : 0.0;
    state.counters["limit_sets_per_s"] = kConjuntosPlaca;
    state.counters["sets_per_iteration"] =
        static_cast<double>(conjuntos) /
        static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    for (auto& m : maquinas)
        m->Desconectar();
    setPausador(nullptr);
}
BENCHMARK(BM_AlinearYColectar)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return limite::CorrerContraLimite(argc, argv, "sets_per_s", "limit_sets_per_s", "sets/s");
}
