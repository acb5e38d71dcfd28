#include "records/Filtro.h"

#include <cassert>

TFiltro* FiltroFuerza = nullptr;
TFiltro* FiltroPosicion = nullptr;
TFiltro* FiltroVelocidad = nullptr;
TFiltro* FiltroTasaFuerza = nullptr;

TFiltro::TFiltro(const double* coeficientes, std::int32_t taps, std::int32_t retardo)
    : coef_(coeficientes, coeficientes + taps), taps_(taps), retardo_(retardo), historia_(taps, 0.0) {
    assert(coeficientes && taps >= 1 && retardo >= 0);
}

void TFiltro::Reiniciar() {
    escritura_ = 0;
    reciente_ = 0;
    antiguo_ = 0;
    historia_.assign(taps_, 0.0);
}

bool TFiltro::Filtrar(double* salida, double x) {
    const auto siguiente = [this](std::int32_t i) { return i + 1 == taps_ ? 0 : i + 1; };
    historia_[escritura_] = x;
    reciente_ = escritura_;
    escritura_ = siguiente(escritura_);
    if (antiguo_ == escritura_) antiguo_ = siguiente(escritura_);

    if (salida) {
        // h[0] meets the newest sample, h[1] the one before; the ring is walked backwards in two runs so the
        // sum keeps that order without a wrap test per tap.
        const double* h = coef_.data();
        const double* r = historia_.data();
        double suma = 0.0;
        std::int32_t k = 0;
        for (std::int32_t j = reciente_; j >= 0; --j)
            suma += h[k++] * r[j];
        for (std::int32_t j = taps_ - 1; j > reciente_; --j)
            suma += h[k++] * r[j];
        *salida = suma;
    }
    return siguiente(escritura_) == antiguo_;
}

std::int32_t TFiltro::FiltrarVector(double* salida, const double* entrada, std::int32_t n) {
    Reiniciar();
    // Each output is written D pushes after its input was read, so writing over the input is safe.
    for (std::int64_t i = 0; i < std::int64_t{n} + retardo_; ++i) {
        const double x = i < n ? entrada[i] : 0.0;
        if (i < retardo_) {
            Filtrar(nullptr, x);
        } else {
            Filtrar(&salida[i - retardo_], x);
        }
    }
    return retardo_;
}
