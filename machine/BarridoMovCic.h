#pragma once
// The frequencies a frequency test measures, in order, built from the sweep rows of its configuration block:
// a row without a step adds its own value, a row with a step adds the whole steps from the previous row's
// value up to its own.

#include "records/ConformEnsAmort.h"

#include <vector>

class TBarridoMovCic {
public:
    // Bounds what a tiny step read from a file could ask for.
    static constexpr int kMaxFrecuencias = 10000;

    // Values are read as frequencies for the given stroke (mm). False, with the sweep left empty, when the
    // rows in use are not 1 .. 10, the sweep would be empty or longer than kMaxFrecuencias, or a frequency is
    // not a finite value above 0 Hz.
    bool Construir(const TConformEnsAmort& bloque, double carreraMm);
    void Liberar() { Frecuencias.clear(); }

    int getCantidad() const { return static_cast<int>(Frecuencias.size()); }
    double getFrecuencia(int i) const { return Frecuencias[static_cast<std::size_t>(i)]; }

private:
    bool Agregar(double hz);

    std::vector<double> Frecuencias; // Hz
};
