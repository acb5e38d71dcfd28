/*
 * Turns the arrays of one data set into chart points. Each public function checks its input or
 * leaves that to a shared helper, then computes the quantity in metric units and scales it just
 * before the point is added. The time plots, the loops and the filtered rates each share one
 * helper, while the two-branch average first copies the samples into ordered branches and merges
 * them. Nothing is kept between calls, and points are appended without clearing the series, so the
 * caller must pass an empty one for a fresh plot.
 */
#include "charts/TrazadosCiclo.h"

#include "platform/tee/ChartSeries.h"
#include "records/Filtro.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trazados {

namespace {

// Samples either side of a local rate, and the first sample of a cumulative one.
constexpr int kVentanaTasa = 20;

const AnsiString kEtiquetaCierre("-");

// The factors stay 1 for metric data, so the plots multiply without asking for the unit.
struct TConversion {
    long double Longitud = 1, Fuerza = 1, Tasa = 1;
    explicit TConversion(bool imperial) {
        if (imperial) {
            Longitud = kFactorLongitud;
            Fuerza = kFactorFuerza;
            Tasa = kFactorTasa;
        }
    }
};

bool Vacio(const TDatosTrazado& d, const TChartSeries* serie) {
    return !serie || d.NumDatos <= 0;
}

void Agregar(TChartSeries* serie, long double x, long double y) {
    serie->AddXY(static_cast<double>(x), static_cast<double>(y));
}

void AgregarCierre(TChartSeries* serie, long double x, long double y) {
    serie->AddXY(static_cast<double>(x), static_cast<double>(y), kEtiquetaCierre);
}

// The velocity indexes come with the data set; one read from a damaged file must not walk outside it.
bool IndicesValidos(const TDatosTrazado& d) {
    return d.IdxVelMin >= 0 && d.IdxVelMin < d.NumDatos && d.IdxVelMax >= 0 && d.IdxVelMax < d.NumDatos;
}

void ContraTiempo(const TDatosTrazado& d, TChartSeries* serie, const float* valores, long double factor) {
    if (Vacio(d, serie) || !d.Tiempo || !valores) return;
    for (int i = 0; i < d.NumDatos; ++i)
        Agregar(serie, d.Tiempo[i], valores[i] * factor);
}

// The loops close on sample 0; abs plots |x|.
void Lazo(const TDatosTrazado& d, TChartSeries* serie, const float* x, long double factorX, bool abs) {
    if (Vacio(d, serie) || !x || !d.Fuerza) return;
    const long double k = TConversion(d.Imperial).Fuerza;
    // The closing point goes through this same function with sample 0, so it falls exactly on the
    // first point in the absolute plot too.
    auto valorX = [&](int i) { return (abs ? std::fabs(x[i]) : x[i]) * factorX; };
    for (int i = 0; i < d.NumDatos; ++i)
        Agregar(serie, valorX(i), d.Fuerza[i] * k);
    AgregarCierre(serie, valorX(0), d.Fuerza[0] * k);
}

// Distance from sample 0 without direction, so a test that pushes and one that pulls both plot to
// the right.
double Desplazamiento(const TDatosTrazado& d, int i) {
    return std::fabs(static_cast<double>(d.Posicion[i]) - d.Posicion[0]);
}

// Force change over displacement, times 10 to go from kgf/mm to kgf/cm: 20 kgf over 4 mm gives 50.
// With no displacement the rate is given as 0 instead of dividing by zero.
double TasaAcumulada(const TDatosTrazado& d, int i) {
    const double dx = Desplazamiento(d, i);
    const double df = std::fabs(static_cast<double>(d.Fuerza[i]) - d.Fuerza[0]);
    return dx == 0 ? 0.0 : df / dx * 10.0;
}

// Differences of the absolute values, not absolute differences: a curve crossing zero keeps its sign.
double TasaLocal(const TDatosTrazado& d, int i) {
    // Reads 20 samples to either side, so i must lie from 20 to NumDatos - 21; the callers' loop
    // limits ensure it.
    const double dx = std::fabs(static_cast<double>(d.Posicion[i + kVentanaTasa])) -
                      std::fabs(static_cast<double>(d.Posicion[i - kVentanaTasa]));
    const double df = std::fabs(static_cast<double>(d.Fuerza[i + kVentanaTasa])) -
                      std::fabs(static_cast<double>(d.Fuerza[i - kVentanaTasa]));
    return dx == 0 ? 0.0 : df / dx * 10.0;
}

// The offset is in mm and is added before the conversion; adding it afterwards would shift an
// imperial plot by inches.
void AgregarTasa(const TDatosTrazado& d, TChartSeries* serie, int i, double offsetPosicion, double tasa) {
    const TConversion c(d.Imperial);
    Agregar(serie, (Desplazamiento(d, i) + offsetPosicion) * c.Longitud, tasa * c.Tasa);
}

bool FaltaTrav(const TDatosTrazado& d, const TChartSeries* serie) {
    return Vacio(d, serie) || !d.Posicion || !d.Fuerza;
}

// The rates of samples primero .. ultimo - 1 through the filter; the points are those the filter's delay
// leaves on both sides. Too few samples for any point: the filter is not run.
template <typename Tasa>
void TasaFiltrada(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion, TFiltro* filtro,
                  int primero, int ultimo, Tasa tasa) {
    if (FaltaTrav(d, serie) || !filtro) return;
    const int retardo = filtro->getRetardo();
    // With samples 20 to 99 (primero 20, ultimo 100) and a delay of 10, the limits are 30 and 90,
    // which leaves points 30 to 89. With a delay of 40 they are 60 and 60, and nothing is plotted.
    const int desde = primero + retardo, hasta = ultimo - retardo;
    if (desde >= hasta) return;
    const int m = ultimo - primero;
    // Both vectors count from primero, so element 0 is the rate of that sample; hence the
    // subtraction when the smoothed values are read back.
    std::vector<double> tasas(m), suaves(m);
    for (int k = 0; k < m; ++k)
        tasas[k] = tasa(d, primero + k);
    const int usado = filtro->FiltrarVector(suaves.data(), tasas.data(), m);
    // Trims by the count the filter returns, not by the delay asked for above, so the points
    // follow what the filter reports for this run.
    for (int i = primero + usado; i < ultimo - usado; ++i)
        AgregarTasa(d, serie, i, offsetPosicion, suaves[i - primero]);
}

// Branch A runs from the smallest velocity to the largest in sample order; branch D from the largest on,
// wrapping, to the smallest, stored backwards so that it too runs from the smallest to the largest.
struct TRamas {
    std::vector<float> VA, FA, VD, FD;
    // Needs valid indexes with the smallest velocity not after the largest; the caller checks
    // both. In the reverse order the ranges copied for branch A would run backwards.
    explicit TRamas(const TDatosTrazado& d) {
        const int n = d.NumDatos, a = d.IdxVelMin, b = d.IdxVelMax;
        // Both branches include both extremes. With 10 samples, smallest at 2 and largest at 6, A
        // holds samples 2 to 6 and D has 7 values: samples 6 to 9, then 0 to 2, stored from 2 back
        // to 6.
        const int nD = n + a - b + 1;
        VA.assign(d.Velocidad + a, d.Velocidad + b + 1);
        FA.assign(d.Fuerza + a, d.Fuerza + b + 1);
        VD.resize(nD);
        FD.resize(nD);
        for (int k = 0; k < nD; ++k) {
            const int j = (b + k) % n;
            VD[nD - 1 - k] = d.Velocidad[j];
            FD[nD - 1 - k] = d.Fuerza[j];
        }
    }
};

// Straight line through points k - 1 and k, so k must be at least 1 and the two velocities must
// differ. Between (10, 30) and (20, 50), a velocity of 15 gives a slope of 2 and a force of 40.
float Interpolar(const std::vector<float>& v, const std::vector<float>& f, int k, float en) {
    const float pendiente =
        static_cast<float>((static_cast<double>(f[k]) - f[k - 1]) / (static_cast<double>(v[k]) - v[k - 1]));
    return static_cast<float>((static_cast<double>(en) - v[k - 1]) * pendiente + f[k - 1]);
}

} // namespace

void GraficarPosicionVsTiempo(const TDatosTrazado& d, TChartSeries* serie) {
    // A position of 25.4 mm plots as 254 in metric and as 100 in imperial units.
    ContraTiempo(d, serie, d.Posicion, d.Imperial ? kFactorLongitud * 100 : 10.0L);
}

void GraficarFuerzaVsTiempo(const TDatosTrazado& d, TChartSeries* serie) {
    ContraTiempo(d, serie, d.Fuerza, TConversion(d.Imperial).Fuerza);
}

void GraficarVelocidadVsTiempo(const TDatosTrazado& d, TChartSeries* serie) {
    ContraTiempo(d, serie, d.Velocidad, d.Imperial ? kFactorLongitud * 10 : 1.0L);
}

void GraficarFuerzaVsPosicion(const TDatosTrazado& d, TChartSeries* serie) {
    Lazo(d, serie, d.Posicion, TConversion(d.Imperial).Longitud, false);
}

void GraficarFuerzaVsVelocidad(const TDatosTrazado& d, TChartSeries* serie) {
    Lazo(d, serie, d.Velocidad, TConversion(d.Imperial).Longitud, false);
}

void GraficarFuerzaVsVelocidadAbs(const TDatosTrazado& d, TChartSeries* serie) {
    Lazo(d, serie, d.Velocidad, TConversion(d.Imperial).Longitud, true);
}

void GraficarFuerzaVsVelocidadAccel(const TDatosTrazado& d, TChartSeries* serie) {
    if (Vacio(d, serie) || !d.Velocidad || !d.Fuerza || !IndicesValidos(d)) return;
    const TConversion c(d.Imperial);
    // Stops short of the largest velocity because the other branch starts with that sample;
    // together they do not plot it twice.
    for (int i = d.IdxVelMin; i < d.IdxVelMax; ++i)
        Agregar(serie, std::fabs(d.Velocidad[i]) * c.Longitud, d.Fuerza[i] * c.Fuerza);
}

void GraficarFuerzaVsVelocidadDecel(const TDatosTrazado& d, TChartSeries* serie) {
    if (Vacio(d, serie) || !d.Velocidad || !d.Fuerza || !IndicesValidos(d)) return;
    const TConversion c(d.Imperial);
    const int n = d.NumDatos;
    // Runs past the end and folds the index back. With 10 samples, largest at 6 and smallest at 2,
    // it goes from 6 to 11 and reads samples 6 to 9, then 0 and 1.
    for (int i = d.IdxVelMax; i < n + d.IdxVelMin; ++i) {
        const int j = i < n ? i : i - n;
        Agregar(serie, std::fabs(d.Velocidad[j]) * c.Longitud, d.Fuerza[j] * c.Fuerza);
    }
}

void GraficarFuerzaPromVsVelocidad(const TDatosTrazado& d, TChartSeries* serie) {
    if (Vacio(d, serie) || !d.Velocidad || !d.Fuerza || !IndicesValidos(d)) return;
    if (d.IdxVelMin > d.IdxVelMax) return;
    const TConversion c(d.Imperial);
    const TRamas r(d);
    const int nA = static_cast<int>(r.VA.size()), nD = static_cast<int>(r.VD.size());
    auto punto = [&](float v, float fuerza) { Agregar(serie, std::fabs(v) * c.Longitud, fuerza * c.Fuerza); };
    // Both branches start at the smallest velocity, so the backward steps stop at index 1 and the two
    // velocities bounding an interpolation differ; the index guards only keep odd data (NaN) inside.
    int ia = 0, id = 0;
    // A merge of two ascending lists. The branch with the lower velocity supplies the point, the
    // other's force is interpolated at that velocity, and only the supplier advances. With A at
    // -3, -1, 2 and D at -3, 0, 2 the points fall at -3, -1 and 0; the shared top velocity ends
    // the loop without one.
    while (ia < nA && id < nD) {
        if (r.VA[ia] < r.VD[id] && id > 0) {
            // Measured velocities need not rise steadily, so the index steps back until the pair
            // below it encloses the velocity looked up.
            while (id > 1 && r.VA[ia] < r.VD[id - 1])
                --id;
            const float fdi = Interpolar(r.VD, r.FD, id, r.VA[ia]);
            punto(r.VA[ia], static_cast<float>((static_cast<double>(r.FA[ia]) + fdi) * 0.5));
            ++ia;
        } else if (r.VD[id] < r.VA[ia] && ia > 0) {
            while (ia > 1 && r.VD[id] < r.VA[ia - 1])
                --ia;
            const float fai = Interpolar(r.VA, r.FA, ia, r.VD[id]);
            punto(r.VD[id], static_cast<float>((static_cast<double>(r.FD[id]) + fai) * 0.5));
            ++id;
        } else {
            // On equal velocities only D moves on. The A sample stays and is averaged on a later
            // pass, so a velocity both branches share gives one point, not two.
            ++id;
        }
    }
}

void GraficarTravFuerzaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                  double offsetFuerza) {
    if (FaltaTrav(d, serie)) return;
    const TConversion c(d.Imperial);
    for (int i = 0; i < d.NumDatos; ++i) {
        // The change is taken without sign and the offset added after it, so the curve starts at
        // the two offsets whatever the direction of the test.
        const double df = std::fabs(static_cast<double>(d.Fuerza[i]) - d.Fuerza[0]);
        Agregar(serie, (Desplazamiento(d, i) + offsetPosicion) * c.Longitud, (df + offsetFuerza) * c.Fuerza);
    }
}

void GraficarTravFuerzaVsPosicionAbs(const TDatosTrazado& d, TChartSeries* serie) {
    if (FaltaTrav(d, serie)) return;
    const TConversion c(d.Imperial);
    for (int i = 0; i < d.NumDatos; ++i)
        Agregar(serie, std::fabs(d.Posicion[i]) * c.Longitud, std::fabs(d.Fuerza[i]) * c.Fuerza);
}

void GraficarTravKaccVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion) {
    if (FaltaTrav(d, serie)) return;
    for (int i = kVentanaTasa; i < d.NumDatos; ++i)
        AgregarTasa(d, serie, i, offsetPosicion, TasaAcumulada(d, i));
}

void GraficarTravKaccFiltradaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                        TFiltro* filtro) {
    TasaFiltrada(d, serie, offsetPosicion, filtro, kVentanaTasa, d.NumDatos, TasaAcumulada);
}

void GraficarTravKVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion) {
    if (FaltaTrav(d, serie)) return;
    // The window needs 20 samples on both sides: 100 samples give points 20 to 79, and 40 or fewer
    // give none.
    for (int i = kVentanaTasa; i < d.NumDatos - kVentanaTasa; ++i)
        AgregarTasa(d, serie, i, offsetPosicion, TasaLocal(d, i));
}

void GraficarTravKFiltradaVsPosicion(const TDatosTrazado& d, TChartSeries* serie, double offsetPosicion,
                                     TFiltro* filtro) {
    TasaFiltrada(d, serie, offsetPosicion, filtro, kVentanaTasa, d.NumDatos - kVentanaTasa, TasaLocal);
}

void GraficarTrackFminVsFrecuencia(const TDatosTrazado& d, TChartSeries* serie, double divisor) {
    if (Vacio(d, serie) || !d.Tiempo || !d.Velocidad || !d.Fuerza || divisor == 0) return;
    float fmin = d.Fuerza[0];
    float tPrevio = d.Tiempo[0];
    // Holds the last velocity that was not zero. Starting at 0, it lets no turn be seen at the
    // first sample.
    float vPrevia = 0;
    bool bajo = false, subio = false;
    const int n = d.NumDatos;
    for (int i = 0; i < n; ++i) {
        const float v = d.Velocidad[i];
        if (vPrevia > 0 && v < 0) bajo = true;
        if (vPrevia < 0 && v > 0) subio = true;
        // An upward turn ends a period, and so does the last sample. Either gives a point only if
        // a downward turn was seen since the last point.
        if (subio || i == n - 1) {
            subio = false;
            const float t = d.Tiempo[i];
            if (bajo) {
                bajo = false;
                const double periodo = static_cast<double>(t) - tPrevio;
                // A period from 0.50 s to 0.75 s with a minimum of -40 and a divisor of 10 plots
                // (4, -4). A period of zero length is skipped to avoid dividing by zero.
                if (periodo != 0) Agregar(serie, 1.0 / periodo, fmin / divisor);
                // The sample that ends one period is the first of the next, so the minimum
                // restarts from its force.
                fmin = d.Fuerza[i];
            }
            tPrevio = t;
        }
        fmin = std::min(fmin, d.Fuerza[i]);
        // Zeros are not remembered, so a sequence such as 2, 0, -1 still counts as a downward
        // turn.
        if (v != 0) vPrevia = v;
    }
}

} // namespace trazados
