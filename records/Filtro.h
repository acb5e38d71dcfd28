#pragma once
// Linear-phase FIR low-pass filter, fed one sample at a time or applied to a whole array with its delay
// removed.

#include <cstdint>
#include <vector>

class TFiltro {
public:
    // Copies the N taps; delay is the group delay in samples ((N - 1) / 2 for a symmetric set).
    TFiltro(const double* coeficientes, std::int32_t taps, std::int32_t retardo);
    TFiltro(const TFiltro&) = delete;
    TFiltro& operator=(const TFiltro&) = delete;

    std::int32_t getRetardo() const { return retardo_; }

    // Empties the ring: samples not pushed since count as 0.
    void Reiniciar();
    // Pushes x; when salida is given, stores the output that belongs to the input getRetardo() samples
    // earlier. True once the ring is full (from the (N - 1)-th sample after Reiniciar on).
    bool Filtrar(double* salida, double x);
    // salida[j] = sum h[k] * entrada[j + D - k], entrada taken as 0 outside 0 .. n - 1. Resets the filter
    // first. salida may be entrada. Returns the delay D.
    std::int32_t FiltrarVector(double* salida, const double* entrada, std::int32_t n);

private:
    std::vector<double> coef_;
    std::int32_t taps_;
    std::int32_t retardo_;
    std::vector<double> historia_; // ring of the last N inputs
    std::int32_t escritura_ = 0;   // where the next sample goes
    std::int32_t reciente_ = 0;    // newest sample
    std::int32_t antiguo_ = 0;     // tells when the ring is full
};

// The program's four filters, created by the main window before any action starts and kept to the end of the
// process: force (33 taps, delay 16), position and velocity (129 taps, delay 64) of the cycling chain, and
// the static-test rate of force (41 taps, delay 20).
extern TFiltro* FiltroFuerza;
extern TFiltro* FiltroPosicion;
extern TFiltro* FiltroVelocidad;
extern TFiltro* FiltroTasaFuerza;
