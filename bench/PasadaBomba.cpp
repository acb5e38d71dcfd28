// One pass of the receive pump over four Kel II machines, the thermocouple temperature module and the control
// box, each holding the frames its link carries in 10 ms at full rate, beside the pump's 10 ms period.

#include "bench/Limite.h"
#include "machine/KelCr.h"
#include "machine/Maquina.h"
#include "machine/Pausa.h"
#include "machine/Pyrlo.h"
#include "machine/ThreadComu.h"
#include "platform/d2xx/D2xx.h"
#include "sim/SimKelCr.h"
#include "sim/SimLink.h"
#include "sim/SimPyrlo.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double PeriodoUs = TThreadComu::PeriodoMs * 1000.0;
// Bytes a link carries in one period: 10 bits a byte on the wire.
constexpr int BytesPorPeriodo(double baudios) {
    return static_cast<int>(baudios / 10.0 * 0.010);
}
constexpr int TramasMaquina = BytesPorPeriodo(1041667) / (60 + 3); // Kel II data frames of 60 bytes
constexpr int TramasTemp = BytesPorPeriodo(1041667) / (5 + 3);     // thermocouple readings
constexpr int TramasCaja = BytesPorPeriodo(115200) / (2 + 3);      // input reports

struct Contador : TDestinoComandos {
    long codigos = 0;
    void setComando(std::uint8_t) override { ++codigos; }
};

void SinPausa(unsigned) {}

void BM_PasadaBomba(benchmark::State& state) {
    d2xx::setHardwareEnabled(false);
    setPausador(&SinPausa);
    const AnsiString dir = AnsiString::FromUtf8(std::filesystem::temp_directory_path().string() + "/");

    std::vector<std::unique_ptr<SimLink>> placas;
    std::vector<std::unique_ptr<TMaquina>> maquinas;
    TDispositivosComu d;
    for (int i = 0; i < 4; ++i) {
        const std::string serie = "BM" + std::to_string(i);
        placas.push_back(std::make_unique<SimLink>("KELII", serie));
        maquinas.push_back(std::make_unique<TMaquina>(dir, i));
        if (!maquinas.back()->ConectarNumSerie(serie.c_str())) state.SkipWithError("machine not connected");
        d.Maquinas[i] = maquinas.back().get();
    }
    SimPyrlo simTemp(SimPyrlo::Model::PyrloTc, "BMT");
    SimKelCr simCaja("BMC");
    TPyrlo temp(dir);
    TKelCr caja(dir);
    Contador destino;
    caja.setDestinoComandos(&destino);
    if (!temp.ConectarNumSerie("BMT") || !caja.ConectarNumSerie("BMC"))
        state.SkipWithError("module not connected");
    std::int32_t cant = 4;
    d.Temp = &temp;
    d.Caja = &caja;
    d.CantMaquinas = &cant;
    TThreadComu bomba(true, d);

    std::vector<std::uint8_t> datos(60, 0);
    datos[0] = 151;
    double totalS = 0.0;
    for (auto _ : state) {
        for (auto& p : placas)
            for (int f = 0; f < TramasMaquina; ++f)
                p->sendFrame(datos);
        for (int f = 0; f < TramasTemp; ++f)
            simTemp.sendRaw(static_cast<std::int16_t>(f));
        for (int f = 0; f < TramasCaja; ++f)
            simCaja.setHeld(f % 2 ? 0x00 : 0x01); // every other report a new press
        const auto t0 = std::chrono::steady_clock::now();
        bomba.Pasada();
        const auto t1 = std::chrono::steady_clock::now();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        totalS += s;
    }
    state.counters["pass_us"] =
        totalS * 1e6 / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["limit_us"] = PeriodoUs;
    state.counters["frames_per_pass"] = 4 * TramasMaquina + TramasTemp + TramasCaja;
    setPausador(nullptr);
}
BENCHMARK(BM_PasadaBomba)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Manual timing names the run after its time.
    const double passUs = limite::Capturar(argc, argv, "pass_us")["BM_PasadaBomba/manual_time"];
    const bool ok = passUs > 0.0 && passUs < PeriodoUs;
    std::printf("pump pass over 4 machines and both modules (%d frames): %.1f us | limit: the %.0f us period "
                "| %.1f %% of it: %s\n",
                4 * TramasMaquina + TramasTemp + TramasCaja, passUs, PeriodoUs, 100.0 * passUs / PeriodoUs,
                ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
