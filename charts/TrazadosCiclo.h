#pragma once
// The sixteen plots that turn one data set (a cycle, or the newest live block) into the points of a series:
// against time, the closed loops, the two velocity branches and their average, the static-test curves and
// rates of force, and minimum force against frequency. The graph manager calls them on its current data set;
// they stand apart from it so that a plain data set can be plotted and checked.
//
// Common rules: a null series, an absent array the plot needs or an empty data set adds nothing. Values are
// metric; with imperial units lengths and velocities are converted to inches, forces to lbf and rates of
// force to lbf/in after the quantity is computed; time and frequency never. Every point takes the series'
// colour and an empty label, except the point closing a loop, labelled "-" so that rectangle means skip it.

#include <cstdint>

class TChartSeries;
class TFiltro;

struct TDatosTrazado {
    const float* Posicion = nullptr;  // mm
    const float* Velocidad = nullptr; // mm/s
    const float* Fuerza = nullptr;    // kgf
    const float* Tiempo = nullptr;    // s
    std::int32_t NumDatos = 0;
    std::int32_t IdxVelMin = 0; // first index of the smallest velocity
    std::int32_t IdxVelMax = 0; // first index of the largest velocity
    bool Imperial = false;
};

namespace trazados {

// mm to in, kgf to lbf, kgf/cm to lbf/in.
constexpr long double kFactorLongitud = 0.03937007874015748L;
constexpr long double kFactorFuerza = 2.2046226218487757L;
constexpr long double kFactorTasa = 5.59974145950675L;

// Position x 10 (inches x 100) and velocity x 1 (inches per second x 10), so that they share the left axis
// with force.
void GraficarPosicionVsTiempo(const TDatosTrazado& d, TChartSeries* serie);
void GraficarFuerzaVsTiempo(const TDatosTrazado& d, TChartSeries* serie);
void GraficarVelocidadVsTiempo(const TDatosTrazado& d, TChartSeries* serie);

// Closed loops: n + 1 points, the last repeating sample 0.
void GraficarFuerzaVsPosicion(const TDatosTrazado& d, TChartSeries* serie);
void GraficarFuerzaVsVelocidad(const TDatosTrazado& d, TChartSeries* serie);
void GraficarFuerzaVsVelocidadAbs(const TDatosTrazado& d, TChartSeries* serie);

// Force against |velocity|: from the smallest velocity up to, not including, the largest (nothing when the
// smallest does not come first), and from the largest on, wrapping, up to the smallest.
void GraficarFuerzaVsVelocidadAccel(const TDatosTrazado& d, TChartSeries* serie);
void GraficarFuerzaVsVelocidadDecel(const TDatosTrazado& d, TChartSeries* serie);
// Mean of the two branches' forces at each velocity either branch has; nothing when the smallest velocity
// comes after the largest.
void GraficarFuerzaPromVsVelocidad(const TDatosTrazado& d, TChartSeries* serie);

// Static tests: displacement from the first sample plus the offset (mm) against force change plus the
// offset (kgf), and the absolute values.
void GraficarTravFuerzaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                  double offsetFuerza);
void GraficarTravFuerzaVsPosicionAbs(const TDatosTrazado& d, TChartSeries* serie);
// Rates of force in kgf/cm against displacement plus the offset (mm): cumulative from the first sample
// (from sample 20 on), and local over the 20 samples on either side. The smoothed ones run the rates through
// the filter; without a filter, or with too few samples to leave a point past its delay, they add nothing.
void GraficarTravKaccVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion);
void GraficarTravKaccFiltradaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                        TFiltro* filtro);
void GraficarTravKVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion);
void GraficarTravKFiltradaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                     TFiltro* filtro);

// One point per period between two turns of the velocity from negative to positive in which it also turned
// from positive to negative: (1 / period in Hz, minimum force / divisor), unconverted. A divisor of 0 adds
// nothing.
void GraficarTrackFminVsFrecuencia(const TDatosTrazado& d, TChartSeries* serie, double divisor);

} // namespace trazados
