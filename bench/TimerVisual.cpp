// One tick of the main window's 200 ms monitoring timer with 20 open files of 100 tests each and a simulated
// Kel II connected and sampled, beside the timer's period: every item, button and status panel is set again
// and every open file is looked at for autosave (none falls due).

#include "bench/Limite.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/ThreadComu.h"
#include "platform/d2xx/D2xx.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Testing.h"
#include "records/Archivo.h"
#include "records/Ensayo.h"
#include "records/Entorno.h"
#include "shell/Form1.h"
#include "shell/Sembrador.h"
#include "shell/ThreadProg.h"
#include "sim/SimKelCr.h"
#include "sim/SimKelII.h"
#include "sim/SimPyrlo.h"
#include "tests/shell/LiberarPrograma.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace {

constexpr double PeriodoUs = TForm1::PeriodoTimerVisualMs * 1000.0;
// 5 % of the period: 200 ms is 200,000 us, so a tick may take 10,000 us.
constexpr double LimiteUs = PeriodoUs * 0.05;
constexpr int CantArchivos = 20;
constexpr int EnsayosPorArchivo = 100;

// Does nothing, so a pause that goes through setPausador takes no time.
void SinPausa(unsigned) {}

// The library may call this several times while it settles the iteration count, so the program,
// the directory and the pause function are all put back before it returns.
void BM_TickTimerVisual(benchmark::State& state) {
    d2xx::setHardwareEnabled(false);
    setPausador(&SinPausa);
    // The process id keeps two runs at once out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("ventrix-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path previo = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // Joining an empty name leaves a trailing separator, so file names can be appended to it
    // directly.
    const AnsiString ruta = AnsiString::FromUtf8((dir / "").string());
    {
        // The boards are built before the form and carry the serials handed to Sembrar. Nothing
        // here connects them by hand: machine 0 is expected to be connected once the form is up.
        TSimKelII placa("BMTKEL01");
        SimPyrlo temp(SimPyrlo::Model::PyrloTc, "BMTPYR01");
        SimKelCr caja("BMTCR01");
        if (!TSembrador(ruta).Sembrar("BMTKEL01", "BMTPYR01", "BMTCR01")) state.SkipWithError("not seeded");
        TForm1* form = new TForm1(Application);
        form->FormResize(form);
        // Both service threads are stopped and waited for, so they take no time from the ticks and
        // Pasada runs on this thread alone. The objects stay: ThreadComu is still used below.
        for (TThread* servicio : {static_cast<TThread*>(ThreadComu), static_cast<TThread*>(ThreadProg)}) {
            servicio->Terminate();
            servicio->WaitFor();
        }
        if (!Maquinas[0]->getConectado()) state.SkipWithError("machine not connected");
        // Ten steps of 10 ms, 100 ms of board time, each followed by the pump pass that collects
        // it.
        for (int i = 0; i < 10; ++i) { // samples in the ring
            placa.Avanzar(0.01);
            ThreadComu->Pasada();
        }
        Entorno->Config.Opciones |= kOpcEnsayosTravesano | kOpcAutoguardadoCantEns | kOpcAutoguardadoTiempo;
        // 101 against the 100 tests of each file: the count is checked but not reached.
        Entorno->Config.AutoguardadoCantEns = EnsayosPorArchivo + 1;
        for (int f = 0; f < CantArchivos; ++f) {
            auto* archivo = new TArchivo(ruta + AnsiString::FromUtf8("F" + std::to_string(f) + ".kel"));
            for (int e = 0; e < EnsayosPorArchivo; ++e)
                archivo->AgregarEnsayo(std::make_unique<TEnsayo>(), true);
            archivo->AgregarAlArbol();
        }

        double totalS = 0.0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            // The handler is called directly, so no wait for the real timer enters the figure.
            form->TimerVisualTimer(form);
            const auto t1 = std::chrono::steady_clock::now();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            state.SetIterationTime(s);
            totalS += s;
        }
        // Mean time of a tick: 0.5 s over 1,000 iterations gives 500 us. The max keeps the divisor
        // from being zero.
        state.counters["tick_us"] =
            totalS * 1e6 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["limit_us"] = LimiteUs;
        // The program is freed while the simulated boards still exist; they go at the end of this
        // block.
        LiberarPrograma(form);
    }
    // The process leaves the directory before it is removed.
    std::filesystem::current_path(previo);
    std::filesystem::remove_all(dir);
    setPausador(nullptr);
}
// Manual timing adds "/manual_time" to the run's name, which main includes in its key.
BENCHMARK(BM_TickTimerVisual)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

// In a sanitizer build, the font library keeps a few allocations to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    vcl::testing::InitTestApplication(argc, argv);
    // A name that was not captured reads as 0, which the test below turns into a failure.
    const double tickUs = limite::Capturar(argc, argv, "tick_us")["BM_TickTimerVisual/manual_time"];
    const bool ok = tickUs > 0.0 && tickUs < LimiteUs;
    std::printf(
        "monitoring tick with %d files of %d tests and a Kel II: %.1f us | limit: 5 %% of the %.0f us "
        "period, %.0f us | %.2f %% of the period: %s\n",
        CantArchivos, EnsayosPorArchivo, tickUs, PeriodoUs, LimiteUs, 100.0 * tickUs / PeriodoUs,
        ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
