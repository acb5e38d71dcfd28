#pragma once
// What the benchmarks here share to print each figure beside the limit it is measured against, after the
// usual table. A header only: every .cpp of this folder is a program of its own.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace limite {

// After the table, one line a run that carries both counters: its figure, the limit, and OK or BELOW LIMIT
// (the figure must reach the limit).
class TReporteLimite : public benchmark::ConsoleReporter {
public:
    TReporteLimite(std::string cifra, std::string limite, std::string unidad)
        : ConsoleReporter(OO_Tabular), Cifra(std::move(cifra)), Limite(std::move(limite)),
          Unidad(std::move(unidad)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const auto cifra = r.counters.find(Cifra);
            const auto limite = r.counters.find(Limite);
            if (cifra == r.counters.end() || limite == r.counters.end()) continue;
            const bool ok = cifra->second.value >= limite->second.value;
            char linea[200];
            std::snprintf(linea, sizeof linea, "%s: %.4g %s, limit %.4g %s: %s\n", r.benchmark_name().c_str(),
                          cifra->second.value, Unidad.c_str(), limite->second.value, Unidad.c_str(),
                          ok ? "OK" : "BELOW LIMIT");
            GetOutputStream() << linea;
            if (!ok) Debajo = true;
        }
        GetOutputStream().flush();
    }

    // Some figure fell short of its limit.
    bool getDebajo() const { return Debajo; }

private:
    std::string Cifra, Limite, Unidad;
    bool Debajo = false;
};

// Runs what the command line picks, every figure held against its limit by counter name. Exit code: 1 for an
// argument the library does not know or a figure below its limit, else 0.
inline int CorrerContraLimite(int argc, char** argv, const char* cifra, const char* limite,
                              const char* unidad) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TReporteLimite reporte(cifra, limite, unidad);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return reporte.getDebajo() ? 1 : 0;
}

// Keeps one counter of every run by benchmark name, for the closing lines a program prints itself.
class TCaptura : public benchmark::ConsoleReporter {
public:
    explicit TCaptura(std::string contador) : Contador(std::move(contador)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (const auto it = r.counters.find(Contador); it != r.counters.end())
                Cifras[r.benchmark_name()] = it->second.value;
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> Cifras;

private:
    std::string Contador;
};

// Runs what the command line picks and hands back that counter of every run, by benchmark name.
inline std::map<std::string, double> Capturar(int argc, char** argv, const char* contador) {
    benchmark::Initialize(&argc, argv);
    TCaptura reporte(contador);
    benchmark::RunSpecifiedBenchmarks(&reporte);
    benchmark::Shutdown();
    return std::move(reporte.Cifras);
}

} // namespace limite
