// A machine's receive path for the Kel II board's data frames: the bytes waiting in the driver go into the
// link's ring, the frames are cut out and decoded into the 4,096-entry sample ring, as the receive pump does
// every 10 ms. The frames come from the simulated board (a traverse moving, the shock cycling), one second
// of them per pass; the figure stands beside the board's 1,000 frames per second.

#include "bench/Limite.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "platform/d2xx/D2xx.h"
#include "sim/SimKelII.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double FramesPorSegundoPlaca = 1000.0;

void SinPausa(unsigned) {}

void BM_TramasKelIIAlAnillo(benchmark::State& state) {
    d2xx::setHardwareEnabled(false);
    const TPausador anterior = setPausador(&SinPausa);
    TSimKelII placa("KELII-BENCH");
    const std::string dir = std::filesystem::temp_directory_path().string() + "/";
    TMaquina maquina(AnsiString(dir), 0);
    if (!maquina.ConectarNumSerie("KELII-BENCH")) {
        state.SkipWithError("the simulated board did not connect");
        setPausador(anterior);
        return;
    }
    maquina.MoverVelocidad(0, 1, 5);
    maquina.IniciarCiclado(5);
    std::int64_t tramas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        maquina.ReiniciarLectores();
        placa.Avanzar(1.0); // 1,000 frames of 63 bytes: they fit the driver's 64 KiB queue
        state.ResumeTiming();
        std::uint32_t n = 0;
        while (maquina.BytesPendientes(n) && n > 0) {
            maquina.LeerPuerto(n);
            maquina.ProcesarTramas();
        }
        TMuestraMaquina s;
        int leidas = 0;
        while (maquina.LeerSiguienteMuestra(&s))
            ++leidas;
        tramas += leidas;
        benchmark::DoNotOptimize(s);
    }
    state.counters["frames_per_second"] =
        benchmark::Counter(static_cast<double>(tramas), benchmark::Counter::kIsRate);
    maquina.Desconectar();
    setPausador(anterior);
}
BENCHMARK(BM_TramasKelIIAlAnillo)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    const double fps = limite::Capturar(argc, argv, "frames_per_second")["BM_TramasKelIIAlAnillo"];
    std::printf("Kel II data frames into the ring: %.0f frames/s | limit: the board's %.0f frames/s\n", fps,
                FramesPorSegundoPlaca);
    std::printf("decoding is %.0f times the board's rate: %s\n", fps / FramesPorSegundoPlaca,
                fps >= FramesPorSegundoPlaca ? "PASS" : "FAIL");
    return fps >= FramesPorSegundoPlaca ? 0 : 1;
}
