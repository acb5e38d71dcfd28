/*
 * Turns the sweep rows into a list of frequencies, each checked before it is added; the first
 * failure stops the loop and empties the list, so a caller gets a whole sweep or none.
 */
#include "machine/BarridoMovCic.h"

#include <cmath>

bool TBarridoMovCic::Construir(const TConformEnsAmort& bloque, double carreraMm) {
    Frecuencias.clear();
    const int filas = bloque.CantBarridos;
    bool valido = filas >= 1 && filas <= TConformEnsAmort::kMaxBarridos;
    for (int r = 0; valido && r < filas; ++r) {
        const double valor = bloque.getFrecBarridoCarrera(r, carreraMm);
        // The first row has no previous value to step from, so its step is ignored.
        const double paso = r == 0 ? 0.0 : bloque.getFrecPasoCarrera(r, carreraMm);
        if (paso == 0.0) {
            valido = Agregar(valor);
            continue;
        }
        const double previo = bloque.getFrecBarridoCarrera(r - 1, carreraMm);
        // The quotient is rounded to four decimals first, so a span of exactly n steps gives n.
        const double q = (valor - previo) / paso;
        const double n = std::trunc(std::round(q * 10000.0) * 0.0001);
        // Checked before the loop, so a huge count never starts it.
        if (!std::isfinite(n) || n > kMaxFrecuencias - getCantidad()) valido = false;
        // From 1 Hz to 2 Hz by 0.3, q is 3.3333 and n is 3: 1.3, 1.6 and 1.9 are added, not 2.
        for (int k = 1; valido && k <= n; ++k)
            valido = Agregar(previo + k * paso);
    }
    if (valido && Frecuencias.empty()) valido = false;
    if (!valido) Frecuencias.clear();
    return valido;
}

bool TBarridoMovCic::Agregar(double hz) {
    if (!std::isfinite(hz) || hz <= 0.0 || getCantidad() >= kMaxFrecuencias) return false;
    Frecuencias.push_back(hz);
    return true;
}
