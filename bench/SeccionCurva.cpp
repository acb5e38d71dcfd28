// A customized curve of 100,000 samples: the file loaded into the section's sample list, and the list read
// back into the configuration's table, in samples/s, each beside the plain token read of the same file
// (TTxtFile::LeerToken and StrToFloat) in the same run. Limit: each at least a twentieth of the plain read.

#include "bench/Limite.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/SysUtils.h"
#include "records/Archivo.h"
#include "records/Entorno.h"
#include "records/TxtFile.h"
#include "test_dialogs/ArchivoCurva.h"
#include "test_dialogs/DialogConfigEnsayo.h"
#include "test_dialogs/SeccionTrackAny.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int kMuestras = 100000;
// Divides the plain rate to give the limit in main: a plain read of 20,000,000 samples/s asks for
// at least 1,000,000 from the other two.
constexpr double kVecesMasLenta = 20; // at most, against the plain read
// Ritmo writes the counter under this name and main captures it by the same name; a run without it
// never reaches the comparison.
const char* const kCifra = "muestras_por_s";

// Owns the sample file: written by the constructor, removed by the destructor. The random number
// in the name keeps two processes from sharing one file.
struct Curva {
    std::filesystem::path ruta;
    Curva() {
        ruta = std::filesystem::temp_directory_path() /
               ("bench_curva_" + std::to_string(std::random_device{}()) + ".txt");
        std::FILE* f = std::fopen(ruta.c_str(), "w");
        // Two tokens, "TS" and "0.001", which LecturaPlana has to skip before the first sample.
        std::fprintf(f, "TS 0.001\n");
        for (int k = 0; k < kMuestras; ++k)
            std::fprintf(f, "%.6f\n", 40 * std::sin(k * 0.0123) + 0.000137 * k);
        std::fclose(f);
    }
    ~Curva() { std::filesystem::remove(ruta); }
    AnsiString Archivo() const { return AnsiString::FromUtf8(ruta.string()); }
};

// Written on the first call, then shared by the three benchmarks, so they all read the same file.
Curva& LaCurva() {
    static Curva c;
    return c;
}

// The window on a default file of its own, kind 2 offered.
struct Ventana {
    TEntorno entorno;
    std::unique_ptr<TArchivo> archivo;
    std::unique_ptr<TDialogConfigEnsayo> dlg;
    Ventana() {
        Entorno = &entorno;
        // The global and this option bit are set before the file and the window are built, so both
        // constructors run with them in place.
        entorno.Config.Opciones |= kOpcEnsayoCurvaPers;
        archivo = std::make_unique<TArchivo>(AnsiString::FromUtf8(
            (std::filesystem::temp_directory_path() / "bench_curva_Default.kel").string()));
        dlg = std::make_unique<TDialogConfigEnsayo>(nullptr, archivo.get());
    }
    // The window goes first, while the file and the global still stand. The file is a member and
    // goes after this body, with the global already null.
    ~Ventana() {
        dlg.reset();
        Entorno = nullptr;
    }
    TSeccionTrackAny& Seccion() { return static_cast<TSeccionTrackAny&>(*dlg->SeccionTrackAny); }
};

// Built on the first call, which must come after Application->Initialize in main. Both section
// benchmarks use this one window, so each loads the curve itself.
Ventana& LaVentana() {
    static Ventana v;
    return v;
}

// Called after the loop, when the iteration count is final. The library divides the total by the
// measured time: 50 iterations in 2 s give 2,500,000 samples/s.
void Ritmo(benchmark::State& state) {
    state.counters[kCifra] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kMuestras, benchmark::Counter::kIsRate);
}

void LecturaPlana(benchmark::State& state) {
    for (auto _ : state) {
        TTxtFile archivo;
        archivo.Abrir(LaCurva().Archivo());
        char token[kLargoTokenCurva];
        double suma = 0;
        // These two reads drop the header, so the loop below sums samples only.
        archivo.LeerToken(token, kLargoTokenCurva);
        archivo.LeerToken(token, kLargoTokenCurva);
        while (archivo.LeerToken(token, kLargoTokenCurva))
            suma += StrToFloat(token);
        benchmark::DoNotOptimize(suma);
    }
    Ritmo(state);
}

// Parsing the file and filling the section are both timed, since the plain read it is held against
// also opens and parses the file each iteration.
void CargarEnSeccion(benchmark::State& state) {
    TSeccionTrackAny& seccion = LaVentana().Seccion();
    for (auto _ : state) {
        const std::optional<TCurvaArchivo> curva = LeerArchivoCurva(LaCurva().Archivo());
        seccion.CargarCurva(*curva);
    }
    Ritmo(state);
}

void LeerDeSeccion(benchmark::State& state) {
    TSeccionTrackAny& seccion = LaVentana().Seccion();
    // Loaded before the loop, so only the read from the list into the table is timed.
    seccion.CargarCurva(*LeerArchivoCurva(LaCurva().Archivo()));
    TConfigEns config;
    for (auto _ : state)
        if (!seccion.LeerColumnaTrackAny(0, config)) state.SkipWithError("the section refused its own curve");
    Ritmo(state);
}

// The function names are the keys main looks up; renaming one means changing main as well.
BENCHMARK(LecturaPlana)->Unit(benchmark::kMillisecond);
BENCHMARK(CargarEnSeccion)->Unit(benchmark::kMillisecond);
BENCHMARK(LeerDeSeccion)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a platform already set in the environment. It has to come before
    // Initialize.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
    const std::map<std::string, double> cifras = limite::Capturar(argc, argv, kCifra);
    const auto plana = cifras.find("LecturaPlana");
    bool ok = true;
    for (const char* nombre : {"CargarEnSeccion", "LeerDeSeccion"}) {
        const auto c = cifras.find(nombre);
        // A run left out by a command line filter is passed over and does not fail the program.
        if (c == cifras.end() || plana == cifras.end()) continue;
        const double limite = plana->second / kVecesMasLenta;
        const bool bien = c->second >= limite;
        std::printf("%s: %.4g samples/s, limit %.4g samples/s (plain read %.4g / %.0f): %s\n", nombre,
                    c->second, limite, plana->second, kVecesMasLenta, bien ? "OK" : "BELOW LIMIT");
        ok = ok && bien;
    }
    std::fflush(stdout);
    return ok ? 0 : 1;
}
