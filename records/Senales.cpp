#include "records/Senales.h"

#include <cassert>
#include <cstddef>
#include <limits>

namespace {

constexpr std::int64_t kMaxPuntos = std::numeric_limits<std::int32_t>::max();

// The grid walk shared by both resamplers; tiempo(i) gives the time of input i.
template <class Tiempo>
std::int32_t RecorrerGrilla(float* salida, std::int32_t capacidad, const float* entrada, double paso,
                            std::int32_t n, Tiempo tiempo) {
    if (n <= 1) return 0;
    // A step that does not advance would never end the walk; a grid beyond 32 bits cannot be counted.
    if (!(paso > 0.0)) return -1;
    if ((tiempo(n - 1) - tiempo(0)) / paso >= static_cast<double>(kMaxPuntos - 1)) return -1;
    assert(entrada);

    double t = tiempo(0);
    std::int64_t cantidad = 0;
    double anterior = tiempo(0);
    for (std::int32_t i = 1; i < n; ++i) {
        const double actual = tiempo(i);
        const double pendiente = (static_cast<double>(entrada[i]) - entrada[i - 1]) / (actual - anterior);
        while (t <= actual) {
            if (salida && cantidad < capacidad) {
                salida[cantidad] = static_cast<float>(pendiente * (t - anterior) + entrada[i - 1]);
            }
            if (++cantidad > kMaxPuntos) return -1;
            t += paso;
        }
        anterior = actual;
    }
    return static_cast<std::int32_t>(cantidad);
}

} // namespace

bool InterpolarLineal(double* salida, double x, double y1, double y0, double x1, double x0) {
    if (!salida || x1 - x0 == 0.0) return false;
    *salida = (x - x0) * ((y1 - y0) / (x1 - x0)) + y0;
    return true;
}

std::int32_t Remuestrear(float* salida, std::int32_t capacidad, const float* entrada, double paso,
                         const double* tiempos, std::int32_t n) {
    if (n > 1) assert(tiempos);
    return RecorrerGrilla(salida, capacidad, entrada, paso, n,
                          [tiempos](std::int32_t i) { return tiempos[i]; });
}

std::int32_t RemuestrearUniforme(float* salida, std::int32_t capacidad, const float* entrada, double paso,
                                 std::int32_t n, double pasoEntrada) {
    if (n > 1 && !(pasoEntrada > 0.0)) return -1;
    // The times are computed as they are needed instead of being stored: the same values, no allocation.
    return RecorrerGrilla(salida, capacidad, entrada, paso, n,
                          [pasoEntrada](std::int32_t i) { return i * pasoEntrada; });
}

bool Derivar(float* salida, const float* entrada, std::int32_t n, double dt) {
    if (!salida || !entrada) return false;
    // Backwards, so each difference still sees its unwritten input when salida is entrada.
    for (std::int32_t i = n - 1; i >= 1; --i) {
        salida[i] = static_cast<float>((static_cast<double>(entrada[i]) - entrada[i - 1]) / dt);
    }
    if (n >= 1) salida[0] = 0.0f;
    return true;
}

bool SumarOffset(float* salida, const float* entrada, std::int32_t n, float offset) {
    if (!salida || !entrada) return false;
    for (std::int32_t i = 0; i < n; ++i)
        salida[i] = entrada[i] + offset;
    return true;
}

bool CompensarDerivada(float* salida, const float* entrada, std::int32_t n, double a, double b, double dt) {
    if (!salida || !entrada) return false;
    if (n <= 0) return true;
    const float ultimo = entrada[n - 1];
    // One pass, backwards, with the derivative rounded to float as a stored derivative array would hold it.
    for (std::int32_t i = n - 1; i >= 1; --i) {
        const float d = static_cast<float>((static_cast<double>(entrada[i]) - entrada[i - 1]) / dt);
        salida[i] = static_cast<float>(d * b * a + entrada[i]);
    }
    salida[0] = entrada[0];
    salida[n - 1] = ultimo;
    return true;
}
