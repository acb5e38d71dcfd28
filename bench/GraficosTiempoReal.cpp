// One live update of the cycling action: a 1,024-sample cycle made the current data set, a new live curve
// started in each of the nine live windows (each list already full at 10 curves, so the oldest goes), the
// cycle plotted into the twelve new curves and the nine windows repainted; in updates per second, beside the
// 20 cycles per second of the fastest cycling (20 Hz).

#include "bench/Limite.h"
#include "charts/GrafRombo.h"
#include "charts/Graficos.h"
#include "charts/base/Graf.h"
#include "platform/tee/Chart.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Forms.h"
#include "records/Entorno.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kMuestras = 1024;
constexpr int kCurvasPorLista = 10;
constexpr double kCiclosPorSegundo = 20;        // 20 Hz cycling
constexpr std::uint32_t kVentanasVivas = 0x3FE; // ids 1 to 9

struct Ciclo {
    std::vector<float> x, v, f;
    explicit Ciclo(int n) : x(n), v(n), f(n) {
        for (int i = 0; i < n; ++i) {
            const double fase = 2 * M_PI * i / n;
            x[i] = static_cast<float>(25 * std::cos(fase));
            v[i] = static_cast<float>(-25 * std::sin(fase) * 2 * M_PI * 20);
            f[i] = static_cast<float>(0.4 * v[i] + 30 + 3 * std::sin(7 * fase));
        }
    }
};

void Actualizar(const Ciclo& c) {
    Graficos->setDatos(c.x.data(), c.v.data(), c.f.data(), nullptr, 0.0, 0.05 / kMuestras, kMuestras);
    Graficos->IniciarSeriesTiempoReal();
    Graficos->GraficarTiempoReal();
}

void Repintar() {
    for (int id = 1; id <= 9; ++id) {
        if (auto* g = dynamic_cast<TGraf*>(VentanasGraficos[id])) g->Chart1->Repaint();
        if (id == 8 && GrafRombo) GrafRombo->Chart2->Repaint();
    }
}

void BM_ActualizacionTiempoReal(benchmark::State& state) {
    Entorno = new TEntorno();
    Entorno->Config.MascaraGraficos = 0xFFFFF;
    Entorno->Config.MascaraTiempoReal = kVentanasVivas;
    Entorno->Config.CiclosTiempoReal = kCurvasPorLista;
    auto* marco = new TForm(nullptr);
    marco->setFormStyle(fsMDIForm);
    marco->SetBounds(0, 0, 1280, 960);
    marco->Show();
    TForm* antes = Application->getMainForm();
    Application->setMainForm(marco);
    Graficos = new TGraficos();
    Graficos->CrearVentanas();
    Graficos->ActualizarIdioma();
    for (int id = 1; id <= 9; ++id)
        VentanasGraficos[id]->setFormStyle(fsMDIChild);
    marco->Tile();
    const Ciclo ciclo(kMuestras);
    for (int k = 0; k < kCurvasPorLista; ++k)
        Actualizar(ciclo);
    Repintar();
    for (auto _ : state) {
        Actualizar(ciclo);
        Repintar();
    }
    state.counters["updates_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["limit_per_s"] = kCiclosPorSegundo;
    Graficos->DestruirVentanas();
    delete Graficos;
    Graficos = nullptr;
    Application->setMainForm(antes);
    delete marco;
    delete Entorno;
    Entorno = nullptr;
}
BENCHMARK(BM_ActualizacionTiempoReal)->Unit(benchmark::kMillisecond);

} // namespace

// In a sanitizer build, the font library keeps a few allocations to the end of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    return limite::CorrerContraLimite(argc, argv, "updates_per_s", "limit_per_s", "updates/s");
}
