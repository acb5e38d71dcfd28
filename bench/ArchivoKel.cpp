// Saving and loading a large test file (100 tests x 10 cycles x 5 channels x 1,024 samples), in MB/s, beside
// a plain buffered write and read of the same number of bytes. The save goes through the safe save (temporary
// file, flush to disk, rename), so the plain write is measured the same way: the ratio is what the format and
// the records cost on top of moving the bytes.

#include "records/Archivo.h"
#include "records/SafeSave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kEnsayos = 100;
constexpr int kCiclos = 10;
constexpr int kMuestras = 1024;
constexpr double kRazonMinima = 0.5; // of the plain write or read speed
constexpr std::size_t kBloque = 64 * 1024;

struct Carpeta {
    std::filesystem::path ruta;
    Carpeta() {
        ruta =
            std::filesystem::temp_directory_path() / ("bench_kel_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(ruta);
    }
    ~Carpeta() { std::filesystem::remove_all(ruta); }
    AnsiString Archivo(const char* nombre) const { return AnsiString::FromUtf8((ruta / nombre).string()); }
};

Carpeta& Temporal() {
    static Carpeta c;
    return c;
}

std::unique_ptr<TArchivo> ArchivoGrande() {
    auto a = std::make_unique<TArchivo>(Temporal().Archivo("grande.kel"));
    std::vector<float> canal[5];
    for (int c = 0; c < 5; ++c)
        for (int i = 0; i < kMuestras; ++i)
            canal[c].push_back(static_cast<float>(c * 1000 + i) * 0.25f);
    for (int e = 0; e < kEnsayos; ++e) {
        auto ensayo = std::make_unique<TEnsayo>();
        ensayo->Info.FechaHora = 45000 + e;
        for (int k = 0; k < kCiclos; ++k) {
            auto ciclo = std::make_unique<TCiclado>();
            ciclo->setDatos(canal[0].data(), canal[1].data(), 0.001, kMuestras, canal[4].data(),
                            canal[3].data(), canal[2].data());
            ensayo->AgregarCiclado(std::move(ciclo), true, false);
        }
        a->AgregarEnsayo(std::move(ensayo), true);
    }
    return a;
}

TArchivo& Grande() {
    static const std::unique_ptr<TArchivo> a = [] {
        auto archivo = ArchivoGrande();
        archivo->Guardar();
        return archivo;
    }();
    return *a;
}

double BytesArchivo() {
    Grande();
    return static_cast<double>(std::filesystem::file_size(Temporal().ruta / "grande.kel"));
}

void PorSegundo(benchmark::State& state) {
    state.counters["MB_por_s"] =
        benchmark::Counter(BytesArchivo() / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void GuardarKel(benchmark::State& state) {
    TArchivo& a = Grande();
    for (auto _ : state)
        if (!a.Guardar()) state.SkipWithError("save failed");
    PorSegundo(state);
}
BENCHMARK(GuardarKel)->Unit(benchmark::kMillisecond)->UseRealTime();

void CargarKel(benchmark::State& state) {
    const AnsiString ruta = Grande().getRuta();
    for (auto _ : state) {
        TArchivo a(ruta);
        if (!a.Cargar() || a.getEnsayos().size() != kEnsayos) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(a.getEnsayos().data());
    }
    PorSegundo(state);
}
BENCHMARK(CargarKel)->Unit(benchmark::kMillisecond)->UseRealTime();

void EscrituraPlana(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(BytesArchivo());
    const std::vector<char> bloque(kBloque, 'k');
    const AnsiString ruta = Temporal().Archivo("plano.bin");
    for (auto _ : state) {
        const bool ok = GuardarSeguro(ruta, [&](std::FILE* f) {
            for (std::size_t hecho = 0; hecho < bytes; hecho += kBloque)
                if (!EscribirBytes(f, bloque.data(), std::min(kBloque, bytes - hecho))) return false;
            return true;
        });
        if (!ok) state.SkipWithError("write failed");
    }
    PorSegundo(state);
}
BENCHMARK(EscrituraPlana)->Unit(benchmark::kMillisecond)->UseRealTime();

// Into fresh memory of the file's size, handed back to the system after each pass as a loaded file's memory
// is when the file object goes: a load keeps what it reads, so both pay for bringing new pages in.
void LecturaPlana(benchmark::State& state) {
    const AnsiString ruta = Grande().getRuta();
    const auto bytes = static_cast<std::size_t>(BytesArchivo());
    for (auto _ : state) {
        std::unique_ptr<char[]> destino(new char[bytes]);
        std::FILE* f = AbrirParaLeer(ruta);
        std::size_t leidos = 0;
        for (std::size_t n;
             f && (n = std::fread(destino.get() + leidos, 1, std::min(kBloque, bytes - leidos), f)) > 0;)
            leidos += n;
        if (f) std::fclose(f);
        benchmark::DoNotOptimize(destino.get());
        destino.reset();
        malloc_trim(0);
        if (leidos != bytes) state.SkipWithError("read failed");
    }
    PorSegundo(state);
}
BENCHMARK(LecturaPlana)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints each figure of the test file beside the plain figure it is held against, after the usual table.
class ReporteConLimite : public benchmark::ConsoleReporter {
public:
    ReporteConLimite() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (const auto c = r.counters.find("MB_por_s"); c != r.counters.end())
                cifras[r.run_name.function_name] = c->second.value;
    }

    bool Comparar(const char* kel, const char* plano, const char* que) {
        const auto a = cifras.find(kel);
        const auto b = cifras.find(plano);
        if (a == cifras.end() || b == cifras.end() || b->second <= 0) return true;
        const double razon = a->second / b->second;
        const bool ok = razon >= kRazonMinima;
        std::printf("%s: %.1f MB/s, plain %.1f MB/s, ratio %.2f, limit %.2f: %s\n", que, a->second, b->second,
                    razon, kRazonMinima, ok ? "OK" : "BELOW LIMIT");
        return ok;
    }

    std::map<std::string, double> cifras;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ReporteConLimite reporte;
    benchmark::RunSpecifiedBenchmarks(&reporte);
    const bool guardar = reporte.Comparar("GuardarKel", "EscrituraPlana", "save .kel");
    const bool cargar = reporte.Comparar("CargarKel", "LecturaPlana", "load .kel");
    std::fflush(stdout);
    benchmark::Shutdown();
    return guardar && cargar ? 0 : 1;
}
