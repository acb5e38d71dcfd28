/*
 * Counts test deviations into classes of equal width by sorting them once and taking the
 * difference between successive totals at or below the class limits, as corners of a step line.
 */
#include "records/Histograma.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kAnchoMinimo = 0.0001;

double Redondeo4(double v) {
    return std::trunc(v * 10000 + (v < 0 ? -0.5 : 0.5)) * 0.0001;
}

} // namespace

double DesviacionResumen(const TInfoEns& info) {
    return std::max(info.DesvMaxPos, -info.DesvMaxNeg);
}

std::vector<TPuntoHistograma> PuntosHistograma(std::vector<double> desviaciones, double ancho) {
    std::vector<TPuntoHistograma> puntos;
    if (!(ancho >= kAnchoMinimo) || !std::isfinite(ancho)) return puntos;
    // A deviation that is not a number is never at or below a class limit.
    std::erase_if(desviaciones, [](double d) { return std::isnan(d); });
    std::sort(desviaciones.begin(), desviaciones.end());
    // The count starts from 0, so the first class also takes deviations of 0 or less.
    std::size_t contadas = 0;
    // A width of 0.3 gives the limits 0.3, 0.6 and 0.9; the next, 1.2, ends the loop.
    for (double x = ancho; x <= 1.0; x = Redondeo4(x) + ancho) {
        const auto hasta = std::upper_bound(desviaciones.begin(), desviaciones.end(), x);
        const std::size_t total = static_cast<std::size_t>(hasta - desviaciones.begin());
        const auto n = static_cast<std::int32_t>(total - contadas);
        contadas = total;
        puntos.push_back({100 * (x - ancho), n});
        puntos.push_back({100 * x, n});
    }
    return puntos;
}
