// The cycle plots on small data sets whose points are worked out by hand or by a plain formula here.

#include "charts/TrazadosCiclo.h"
#include "platform/tee/Series.h"
#include "records/Filtro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using trazados::kFactorFuerza;
using trazados::kFactorLongitud;
using trazados::kFactorTasa;

// Points in the order added, as the plots' series keep them.
struct TSerie : TLineSeries {
    // A chart series sorts its points by x by default, which would destroy the order that the loop
    // and branch tests check.
    TSerie() : TLineSeries(nullptr) { setXValuesOrder(loNone); }
};

struct TPunto {
    double x, y;
};

// A data set that owns its arrays; IdxVelMin / IdxVelMax as the graph manager computes them.
struct TConjunto {
    // An array left empty stands for a channel that was not recorded and becomes a null pointer in
    // Datos.
    std::vector<float> x, v, f, t;
    bool imperial = false;
    // -1 keeps the computed index; 0 or more replaces it, which lets a test place the branches
    // where the velocities alone would not.
    int a = -1, b = -1; // overrides of the velocity indexes

    // Builds a view, not a copy: the pointers lead into this object's vectors, so the set must
    // stay alive and its arrays must not grow while the result is in use. Settings are read at the
    // call, so a test that changes imperial calls Datos again. The sample count is that of the
    // longest array.
    TDatosTrazado Datos() const {
        TDatosTrazado d;
        d.NumDatos = static_cast<int>(std::max({x.size(), v.size(), f.size(), t.size()}));
        d.Posicion = x.empty() ? nullptr : x.data();
        d.Velocidad = v.empty() ? nullptr : v.data();
        d.Fuerza = f.empty() ? nullptr : f.data();
        d.Tiempo = t.empty() ? nullptr : t.data();
        for (int i = 0; i < static_cast<int>(v.size()); ++i) {
            // The strict comparisons keep the first of equal extremes. For v = {-5, 4, 6} the
            // smallest is sample 0 and the largest sample 2.
            if (v[d.IdxVelMax] < v[i]) d.IdxVelMax = i;
            if (v[d.IdxVelMin] > v[i]) d.IdxVelMin = i;
        }
        if (a >= 0) d.IdxVelMin = a;
        if (b >= 0) d.IdxVelMax = b;
        d.Imperial = imperial;
        return d;
    }
};

TConjunto Rampa(int n) {
    TConjunto c;
    for (int i = 0; i < n; ++i) {
        c.x.push_back(static_cast<float>(0.5 * i));
        // The sine stays within 50 either way, so the -60 and 60 set after the loop are certain to
        // be the extremes. For n = 200 they put the accelerating branch at samples 0 to 99 and the
        // decelerating one from 100 to the end.
        c.v.push_back(static_cast<float>(std::sin(0.3 * i) * 50));
        c.f.push_back(static_cast<float>(3.0 * i + 0.01 * i * i));
        c.t.push_back(static_cast<float>(0.001 * i));
    }
    c.v[0] = -60; // the smallest velocity first, the largest in the middle: every branch has points
    c.v[n / 2] = 60;
    return c;
}

std::vector<TPunto> Puntos(const TChartSeries& s) {
    std::vector<TPunto> p;
    for (int i = 0; i < s.getCount(); ++i)
        p.push_back({s.getXValue(i), s.getYValue(i)});
    return p;
}

using Trazado = std::function<void(const TDatosTrazado&, TChartSeries*)>;

// One tap of 1 at position 20, which is also the delay given to the filter. Once the delay is made
// up for, the output equals the input, so any difference in a smoothed plot comes from the plot's
// own alignment. The filter is built once and shared by the tests.
TFiltro& Identidad() {
    static const std::vector<double> h = [] {
        std::vector<double> c(41, 0.0);
        c[20] = 1.0;
        return c;
    }();
    static TFiltro filtro(h.data(), 41, 20);
    return filtro;
}

// needs: the arrays the plot reads (x, v, f, t).
struct TOperacion {
    const char* nombre;
    // One letter per array. The first test takes them away one at a time, so a letter missing here
    // leaves a check undone, and a letter too many fails it.
    const char* necesita;
    Trazado trazar;
};

const std::vector<TOperacion>& Operaciones() {
    using namespace trazados;
    // The lambdas fix the extra arguments so that every plot can be called in the same way. The
    // offsets are arbitrary here, but the divisor of the last row must not be 0, because that plot
    // then adds nothing.
    static const std::vector<TOperacion> ops = {
        {"PosicionVsTiempo", "xt", GraficarPosicionVsTiempo},
        {"FuerzaVsTiempo", "ft", GraficarFuerzaVsTiempo},
        {"VelocidadVsTiempo", "vt", GraficarVelocidadVsTiempo},
        {"FuerzaVsPosicion", "xf", GraficarFuerzaVsPosicion},
        {"FuerzaVsVelocidad", "vf", GraficarFuerzaVsVelocidad},
        {"FuerzaVsVelocidadAbs", "vf", GraficarFuerzaVsVelocidadAbs},
        {"Accel", "vf", GraficarFuerzaVsVelocidadAccel},
        {"Decel", "vf", GraficarFuerzaVsVelocidadDecel},
        {"Promedio", "vf", GraficarFuerzaPromVsVelocidad},
        {"TravFvsP", "xf", [](auto& d, auto* s) { GraficarTravFuerzaVsPosicion(d, s, 1, 2); }},
        {"TravFvsPabs", "xf", GraficarTravFuerzaVsPosicionAbs},
        {"Kacc", "xf", [](auto& d, auto* s) { GraficarTravKaccVsPosicion(d, s, 1); }},
        {"KaccFiltrada", "xf",
         [](auto& d, auto* s) { GraficarTravKaccFiltradaVsPosicion(d, s, 1, &Identidad()); }},
        {"K", "xf", [](auto& d, auto* s) { GraficarTravKVsPosicion(d, s, 1); }},
        {"KFiltrada", "xf", [](auto& d, auto* s) { GraficarTravKFiltradaVsPosicion(d, s, 1, &Identidad()); }},
        {"Fmin", "vft", [](auto& d, auto* s) { GraficarTrackFminVsFrecuencia(d, s, 2); }},
    };
    return ops;
}

TEST(TrazadosCiclo, EveryPlotAddsNothingWithoutSeriesDataOrANeededArray) {
    // 200 samples are enough for every plot in the table; the most demanding, the smoothed local
    // rate, needs more than 80.
    const TConjunto lleno = Rampa(200);
    for (const TOperacion& op : Operaciones()) {
        SCOPED_TRACE(op.nombre);
        TSerie serie;
        op.trazar(lleno.Datos(), &serie);
        EXPECT_GT(serie.getCount(), 0) << "the full data set must plot, or the rows below prove nothing";
        // A null series must simply be ignored; there is nothing to check afterwards but that the
        // call returns.
        op.trazar(lleno.Datos(), nullptr);

        TDatosTrazado vacio = lleno.Datos();
        // The arrays stay in place and only the count is 0, so a plot that closes its loop could
        // still reach sample 0 if it did not look at the count first.
        vacio.NumDatos = 0;
        TSerie s0;
        op.trazar(vacio, &s0);
        EXPECT_EQ(s0.getCount(), 0) << "an empty data set, the loop-closing point included";

        for (const char* falta = op.necesita; *falta; ++falta) {
            // A fresh copy for each letter, so exactly one array is missing at a time and the
            // others cannot hide a forgotten check.
            TDatosTrazado d = lleno.Datos();
            if (*falta == 'x') d.Posicion = nullptr;
            if (*falta == 'v') d.Velocidad = nullptr;
            if (*falta == 'f') d.Fuerza = nullptr;
            if (*falta == 't') d.Tiempo = nullptr;
            TSerie s;
            op.trazar(d, &s);
            EXPECT_EQ(s.getCount(), 0) << "without array " << *falta;
        }
    }
}

TEST(TrazadosCiclo, AgainstTimeScalesPositionAndVelocityToShareTheForceAxis) {
    TConjunto c;
    // 25.4 mm is one inch, which makes the imperial results easy to read; the second sample is
    // negative, so a lost sign would show.
    c.x = {25.4f, -1.0f};
    c.v = {25.4f, 3.0f};
    c.f = {10.0f, -4.0f};
    c.t = {0.25f, 0.5f};
    struct Fila {
        bool imperial;
        Trazado trazar;
        // What one stored unit becomes on the axis. Position is multiplied by 10 in metric and by
        // 100 per inch in imperial; velocity by 1 and by 10 per inch; force is just converted.
        long double factor;
        // A pointer to the member holding the values, so that one loop can check position,
        // velocity and force.
        std::vector<float> TConjunto::*valores;
    };
    const std::vector<Fila> filas = {
        {false, trazados::GraficarPosicionVsTiempo, 10.0L, &TConjunto::x},
        {true, trazados::GraficarPosicionVsTiempo, kFactorLongitud * 100, &TConjunto::x},
        {false, trazados::GraficarVelocidadVsTiempo, 1.0L, &TConjunto::v},
        {true, trazados::GraficarVelocidadVsTiempo, kFactorLongitud * 10, &TConjunto::v},
        {false, trazados::GraficarFuerzaVsTiempo, 1.0L, &TConjunto::f},
        {true, trazados::GraficarFuerzaVsTiempo, kFactorFuerza, &TConjunto::f},
    };
    for (const Fila& fila : filas) {
        c.imperial = fila.imperial;
        TSerie s;
        fila.trazar(c.Datos(), &s);
        ASSERT_EQ(s.getCount(), 2);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(s.getXValue(i), c.t[i]) << "time is never converted";
            EXPECT_NEAR(s.getYValue(i), (c.*fila.valores)[i] * fila.factor, 1e-9);
        }
    }
    // The case the axis titles promise: an inch shows as 100, 25.4 mm as 254.
    c.imperial = false;
    TSerie metrico, imperial;
    trazados::GraficarPosicionVsTiempo(c.Datos(), &metrico);
    c.imperial = true;
    trazados::GraficarPosicionVsTiempo(c.Datos(), &imperial);
    // The tolerance is wider than above because 25.4 is not exact as a float, and here the result
    // is compared with a round number.
    EXPECT_NEAR(metrico.getYValue(0), 254.0, 1e-4);
    EXPECT_NEAR(imperial.getYValue(0), 100.0, 1e-5);
}

TEST(TrazadosCiclo, LoopsCloseOnTheFirstSampleLabelledDash) {
    TConjunto c;
    c.x = {1, 2, -3};
    c.v = {-5, 4, 6};
    c.f = {7, 8, -9};
    struct Fila {
        Trazado trazar;
        // The x values expected, with the first sample repeated at the end. The absolute plot
        // turns -5 into 5 at both ends, so it still closes on its own start.
        std::vector<double> xs;
    };
    const std::vector<Fila> filas = {
        {trazados::GraficarFuerzaVsPosicion, {1, 2, -3, 1}},
        {trazados::GraficarFuerzaVsVelocidad, {-5, 4, 6, -5}},
        {trazados::GraficarFuerzaVsVelocidadAbs, {5, 4, 6, 5}},
    };
    for (const Fila& fila : filas) {
        TSerie s;
        fila.trazar(c.Datos(), &s);
        ASSERT_EQ(s.getCount(), 4) << "n samples give n + 1 points";
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(s.getXValue(i), fila.xs[i]);
            // The index wraps round: point 3 takes the force of sample 0, which is 7.
            EXPECT_EQ(s.getYValue(i), c.f[i % 3]);
            EXPECT_EQ(s.getLabel(i).ToUtf8(), i == 3 ? "-" : "");
            EXPECT_EQ(s.getValueColor(i), clTeeColor) << "every point in the series' own colour";
        }
    }
    c.imperial = true;
    TSerie s;
    trazados::GraficarFuerzaVsPosicion(c.Datos(), &s);
    // Point 1 is used because its values, 2 and 8, are converted by different factors, so
    // exchanged factors would show.
    EXPECT_NEAR(s.getXValue(1), 2 * kFactorLongitud, 1e-12);
    EXPECT_NEAR(s.getYValue(1), 8 * kFactorFuerza, 1e-12);
}

TEST(TrazadosCiclo, BranchesSplitTheCycleAtItsVelocityIndexes) {
    TConjunto c;
    for (int i = 0; i < 100; ++i) {
        // The plots draw |v|, so x - 1 gives back the sample number, and the force 1000 + i
        // confirms that both values came from the same sample. Left to themselves these falling
        // velocities would put the smallest last, so the indexes are overridden.
        c.v.push_back(static_cast<float>(-(i + 1))); // |v| tells the sample
        c.f.push_back(static_cast<float>(1000 + i));
    }
    struct Fila {
        // a is the index of the smallest velocity and b that of the largest. The accelerating
        // branch runs from a up to but not including b, and the decelerating one from b round to
        // just before a.
        int a, b;
        std::vector<int> accel, decel;
    };
    // Builds the expected sample numbers, going back to 0 after 99. With a = 10 and b = 60 the
    // decelerating branch has 100 + 10 - 60 = 50 samples: 60 to 99, then 0 to 9.
    auto desde = [](int primero, int cuantos) {
        std::vector<int> r;
        for (int k = 0; k < cuantos; ++k)
            r.push_back((primero + k) % 100);
        return r;
    };
    const std::vector<Fila> filas = {
        {10, 60, desde(10, 50), desde(60, 50)},
        {60, 10, {}, desde(10, 150)}, // a after b: n + a - b samples from b, wrapping
        {0, 99, desde(0, 99), desde(99, 1)},
    };
    for (const Fila& fila : filas) {
        SCOPED_TRACE(fila.a);
        c.a = fila.a;
        c.b = fila.b;
        TSerie accel, decel, prom;
        trazados::GraficarFuerzaVsVelocidadAccel(c.Datos(), &accel);
        trazados::GraficarFuerzaVsVelocidadDecel(c.Datos(), &decel);
        auto muestras = [](const TChartSeries& s) {
            std::vector<int> r;
            for (const TPunto& p : Puntos(s)) {
                // Undoes the coding of the velocities: an x of 11 is sample 10. The force is
                // checked on the way.
                r.push_back(static_cast<int>(p.x) - 1);
                EXPECT_EQ(p.y, 1000 + r.back());
            }
            return r;
        };
        EXPECT_EQ(muestras(accel), fila.accel);
        EXPECT_EQ(muestras(decel), fila.decel);
        // When a lies after b there is no accelerating branch to average with, so the mean curve
        // stays empty.
        if (fila.a > fila.b) {
            trazados::GraficarFuerzaPromVsVelocidad(c.Datos(), &prom);
            EXPECT_EQ(prom.getCount(), 0);
        }
    }
}

TEST(TrazadosCiclo, AverageForceWalksBothBranchesInterpolatingTheOther) {
    // Branch A: samples 0..4 at v -4, -2, 0, 2, 4; branch D: 4, 5, 6, 7, 0 at v 4, 3, -1, -3, -4.
    TConjunto c;
    c.v = {-4, -2, 0, 2, 4, 3, -1, -3};
    c.f = {6, 8, 10, 12, 14, -7, -11, -13};
    TSerie s;
    trazados::GraficarFuerzaPromVsVelocidad(c.Datos(), &s);
    // The points run from the lowest velocity up, taking the samples of both branches in turn,
    // with |v| as x. At v = -3, a sample of D, branch A lies halfway between 6 and 8, so the mean
    // is (7 - 13) / 2 = -3. At v = 0, a sample of A, branch D gives -10, so the mean is (10 - 10)
    // / 2 = 0. The top velocity, 4, gets no point.
    const std::vector<TPunto> esperados = {{4, 6}, {3, -3}, {2, -2}, {1, -1}, {0, 0}, {2, 2}, {3, 3}};
    ASSERT_EQ(s.getCount(), static_cast<int>(esperados.size()));
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.getXValue(i), esperados[i].x) << i;
        EXPECT_DOUBLE_EQ(s.getYValue(i), esperados[i].y) << i;
    }

    // Identical branches: the mean is the branch force itself, at every velocity of branch A but its top.
    TConjunto sim;
    // Samples k and 40 - k share a velocity, with the smallest at 0 and the largest at 20; the
    // remainder folds 40 back onto sample 0. The force depends on the velocity alone, so the two
    // branches coincide.
    sim.v.resize(40);
    for (int k = 0; k <= 20; ++k)
        sim.v[k] = sim.v[(40 - k) % 40] = static_cast<float>(-std::cos(M_PI * k / 20) * 100);
    for (float v : sim.v)
        sim.f.push_back(2 * v + 5);
    TSerie p;
    trazados::GraficarFuerzaPromVsVelocidad(sim.Datos(), &p);
    // A velocity found on both branches gives one point and not two, so 40 samples leave 20
    // points, k = 0 to 19.
    ASSERT_EQ(p.getCount(), 20);
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(p.getXValue(k), std::fabs(sim.v[k]));
        EXPECT_EQ(p.getYValue(k), sim.f[k]);
    }
}

TEST(TrazadosCiclo, StaticCurvesAddOffsetsThenConvert) {
    TConjunto c;
    c.x = {-2, -5, 3};
    c.f = {10, 4, 30};
    struct Fila {
        bool imperial;
        Trazado trazar;
        // The first plot takes distances from sample 0 and then adds the offsets: for x = -5 and f
        // = 4 that is 3 + 1.5 = 4.5 and 6 + 0.25 = 6.25. The second takes plain absolute values
        // and has no offsets.
        std::vector<TPunto> esperados; // metric
    };
    const std::vector<Fila> filas = {
        {false,
         [](auto& d, auto* s) { trazados::GraficarTravFuerzaVsPosicion(d, s, 1.5, 0.25); },
         {{1.5, 0.25}, {4.5, 6.25}, {6.5, 20.25}}},
        {true,
         [](auto& d, auto* s) { trazados::GraficarTravFuerzaVsPosicion(d, s, 1.5, 0.25); },
         {{1.5, 0.25}, {4.5, 6.25}, {6.5, 20.25}}},
        {false, trazados::GraficarTravFuerzaVsPosicionAbs, {{2, 10}, {5, 4}, {3, 30}}},
        {true, trazados::GraficarTravFuerzaVsPosicionAbs, {{2, 10}, {5, 4}, {3, 30}}},
    };
    for (const Fila& fila : filas) {
        c.imperial = fila.imperial;
        TSerie s;
        fila.trazar(c.Datos(), &s);
        ASSERT_EQ(s.getCount(), 3);
        // The offsets are metric and are added before the conversion, so the whole sum is scaled:
        // 4.5 becomes 4.5 / 25.4 inches, not 3 / 25.4 + 1.5.
        const long double l = fila.imperial ? kFactorLongitud : 1, k = fila.imperial ? kFactorFuerza : 1;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(s.getXValue(i), fila.esperados[i].x * l, 1e-12) << i;
            EXPECT_NEAR(s.getYValue(i), fila.esperados[i].y * k, 1e-12) << i;
        }
    }
}

// Positions 0, 0.5, 1 ... except sample 25, back at the first position; forces 2 i + i^2 / 100.
TConjunto Estatico(int n) {
    TConjunto c;
    for (int i = 0; i < n; ++i) {
        c.x.push_back(i == 25 ? 0.0f : static_cast<float>(0.5 * i));
        c.f.push_back(static_cast<float>(2.0 * i + i * i / 100.0));
    }
    return c;
}

// The reference formula for the cumulative rate: change of force over displacement, both measured
// from sample 0. A sample back at the first position has no displacement, and its rate is defined
// as 0 to keep the division away.
double Acumulada(const TConjunto& c, int i) {
    const double dx = std::fabs(double(c.x[i]) - c.x[0]);
    return dx == 0 ? 0 : std::fabs(double(c.f[i]) - c.f[0]) / dx * 10;
}

// The reference for the local rate, over a window of 20 samples on each side; i must therefore be
// at least 20 and i + 20 must exist. The differences keep their sign, so a rate can be negative.
double Local(const TConjunto& c, int i) {
    const double dx = std::fabs(double(c.x[i + 20])) - std::fabs(double(c.x[i - 20]));
    return dx == 0 ? 0 : (std::fabs(double(c.f[i + 20])) - std::fabs(double(c.f[i - 20]))) / dx * 10;
}

TEST(TrazadosCiclo, CumulativeRateStartsAtSampleTwentyAndIsZeroWithoutDisplacement) {
    const TConjunto c = Estatico(30);
    TSerie s;
    trazados::GraficarTravKaccVsPosicion(c.Datos(), &s, 3.0);
    // Samples 0 to 19 are skipped, so 30 samples leave 20 to 29.
    ASSERT_EQ(s.getCount(), 10);
    for (int k = 0; k < 10; ++k) {
        const int i = 20 + k;
        EXPECT_DOUBLE_EQ(s.getXValue(k), std::fabs(double(c.x[i]) - c.x[0]) + 3.0);
        EXPECT_DOUBLE_EQ(s.getYValue(k), Acumulada(c, i));
    }
    EXPECT_EQ(s.getYValue(5), 0.0) << "sample 25 is back at the first position";
    EXPECT_NEAR(s.getYValue(1), (42 + 4.41) / 10.5 * 10, 1e-5) << "kgf/mm x 10: kgf/cm";
}

TEST(TrazadosCiclo, LocalRateUsesDifferencesOfAbsoluteValues) {
    // Positions from -10 upwards: |x| falls, then rises, so the difference of absolute values changes sign.
    TConjunto c;
    for (int i = 0; i < 41; ++i) {
        // 41 samples running from -10 to 10, so the one sample with a full window, sample 20, sits
        // at position 0 and has ends of equal size.
        c.x.push_back(static_cast<float>(-10 + 0.5 * i));
        c.f.push_back(static_cast<float>(-20 + 1.0 * i));
    }
    TSerie s;
    trazados::GraficarTravKVsPosicion(c.Datos(), &s, 0);
    ASSERT_EQ(s.getCount(), 1) << "20 <= i < n - 20";
    EXPECT_DOUBLE_EQ(s.getXValue(0), 10.0);
    // |x[40]| - |x[0]| = 10 - 10 = 0: no displacement, rate 0 (absolute differences would give 20 / 20).
    EXPECT_EQ(s.getYValue(0), 0.0);

    // One sample fewer and no sample has 20 neighbours on both sides.
    c.x.pop_back();
    c.f.pop_back();
    TSerie vacia;
    trazados::GraficarTravKVsPosicion(c.Datos(), &vacia, 0);
    EXPECT_EQ(vacia.getCount(), 0) << "40 samples";

    const TConjunto e = Estatico(70);
    TSerie l;
    trazados::GraficarTravKVsPosicion(e.Datos(), &l, 0);
    // 70 samples leave 20 to 49, which is 30 points.
    ASSERT_EQ(l.getCount(), 30);
    for (int k = 0; k < 30; ++k)
        EXPECT_DOUBLE_EQ(l.getYValue(k), Local(e, 20 + k)) << k;
}

TEST(TrazadosCiclo, SmoothedRatesKeepOnlyThePointsPastTheFilterDelay) {
    // The identity filter hands back its input aligned: the smoothed points are the plain rates of the
    // samples the delay leaves on both sides.
    struct Fila {
        const char* caso;
        int n;
        bool local;
        // The first sample plotted and the number of points. Cumulative rates exist for samples 20
        // to n - 1 and the filter's delay of 20 is lost at each end, which leaves n - 60 points
        // from sample 40. Local rates stop 20 samples earlier, which leaves n - 80. So 100 samples
        // give 40 and 20.
        int primero, cantidad;
    };
    const std::vector<Fila> filas = {
        {"cumulative, 60 samples", 60, false, 40, 0},    {"cumulative, 61 samples", 61, false, 40, 1},
        {"cumulative, 100 samples", 100, false, 40, 40}, {"local, 80 samples", 80, true, 40, 0},
        {"local, 81 samples", 81, true, 40, 1},          {"local, 100 samples", 100, true, 40, 20},
    };
    for (const Fila& fila : filas) {
        SCOPED_TRACE(fila.caso);
        const TConjunto c = Estatico(fila.n);
        TSerie s;
        if (fila.local)
            trazados::GraficarTravKFiltradaVsPosicion(c.Datos(), &s, 2.0, &Identidad());
        else
            trazados::GraficarTravKaccFiltradaVsPosicion(c.Datos(), &s, 2.0, &Identidad());
        ASSERT_EQ(s.getCount(), fila.cantidad);
        for (int k = 0; k < fila.cantidad; ++k) {
            const int i = fila.primero + k;
            EXPECT_DOUBLE_EQ(s.getXValue(k), std::fabs(double(c.x[i]) - c.x[0]) + 2.0);
            EXPECT_NEAR(s.getYValue(k), fila.local ? Local(c, i) : Acumulada(c, i), 1e-12);
        }
    }
    const TConjunto c = Estatico(100);
    TSerie sin;
    // Both smoothed plots write to the same series, so a single count of 0 covers the two.
    trazados::GraficarTravKaccFiltradaVsPosicion(c.Datos(), &sin, 0, nullptr);
    trazados::GraficarTravKFiltradaVsPosicion(c.Datos(), &sin, 0, nullptr);
    EXPECT_EQ(sin.getCount(), 0) << "no filter";
}

TEST(TrazadosCiclo, SmoothedRateAveragesNeighbouringRates) {
    // A filter of two equal taps at the delay and one after it: each point is the mean of the rate at the
    // sample and the one before, which an off-by-one alignment would miss.
    std::vector<double> h(41, 0.0);
    h[20] = h[21] = 0.5;
    // The delay given is that of the first of the two taps. The second then reaches one sample
    // further back, which is where the rate at i - 1 in the expected mean comes from.
    TFiltro filtro(h.data(), 41, 20);
    const TConjunto c = Estatico(70);
    TSerie s;
    trazados::GraficarTravKaccFiltradaVsPosicion(c.Datos(), &s, 0, &filtro);
    // 70 - 60 = 10 points, for samples 40 to 49.
    ASSERT_EQ(s.getCount(), 10);
    for (int k = 0; k < 10; ++k) {
        const int i = 40 + k;
        EXPECT_NEAR(s.getYValue(k), (Acumulada(c, i) + Acumulada(c, i - 1)) / 2, 1e-9) << i;
    }
}

TEST(TrazadosCiclo, ImperialRatesUseTheirOwnFactor) {
    TConjunto c = Estatico(100);
    TSerie m, i, lm, li;
    trazados::GraficarTravKaccVsPosicion(c.Datos(), &m, 1);
    trazados::GraficarTravKVsPosicion(c.Datos(), &lm, 1);
    c.imperial = true;
    trazados::GraficarTravKaccVsPosicion(c.Datos(), &i, 1);
    trazados::GraficarTravKVsPosicion(c.Datos(), &li, 1);
    ASSERT_EQ(m.getCount(), i.getCount());
    for (int k = 0; k < m.getCount(); ++k) {
        EXPECT_NEAR(i.getXValue(k), m.getXValue(k) * kFactorLongitud, 1e-12);
        // A rate is force over length, so neither the force factor nor the length factor alone
        // would convert it; the metric rate, already multiplied by 10, is scaled once by
        // kFactorTasa.
        EXPECT_NEAR(i.getYValue(k), m.getYValue(k) * kFactorTasa, 1e-9);
    }
    EXPECT_NEAR(li.getYValue(3), lm.getYValue(3) * kFactorTasa, 1e-9);
}

TEST(TrazadosCiclo, MinimumForceAgainstFrequencyMeasuresFullPeriods) {
    // 1 ms samples; the velocity turns up at samples 401 (through a zero sample, which keeps the last sign)
    // and 1000, and down at 200 and 700: periods from sample 0 to 401 and from 401 to 1000.
    TConjunto c;
    for (int i = 0; i < 1001; ++i) {
        c.t.push_back(static_cast<float>(0.001 * i));
        float v;
        if (i < 200)
            v = 1;
        else if (i < 400)
            v = -1;
        else if (i < 700)
            v = (i == 400 ? 0.0f : 1.0f);
        else if (i < 1000)
            v = -1;
        else
            v = 1;
        c.v.push_back(v);
        // One low force in each period, and the second is lower than the first, so a minimum
        // carried over or taken over the whole record would give the wrong point.
        c.f.push_back(i == 300 ? -50.0f : i == 800 ? -80.0f : 10.0f);
    }
    TSerie s;
    trazados::GraficarTrackFminVsFrecuencia(c.Datos(), &s, 4.0);
    // The first period lasts 0.401 s, about 2.49 Hz, with -50 / 4 = -12.5. The second lasts 0.599
    // s, about 1.67 Hz, with -80 / 4 = -20.
    ASSERT_EQ(s.getCount(), 2);
    EXPECT_NEAR(s.getXValue(0), 1 / (double(c.t[401]) - c.t[0]), 1e-9);
    EXPECT_DOUBLE_EQ(s.getYValue(0), -50.0 / 4);
    EXPECT_NEAR(s.getXValue(1), 1 / (double(c.t[1000]) - c.t[401]), 1e-9);
    EXPECT_DOUBLE_EQ(s.getYValue(1), -80.0 / 4);

    c.imperial = true;
    TSerie imp;
    trazados::GraficarTrackFminVsFrecuencia(c.Datos(), &imp, 4.0);
    EXPECT_EQ(Puntos(imp).size(), 2u);
    EXPECT_EQ(imp.getXValue(0), s.getXValue(0)) << "frequency and the divided force are not converted";
    EXPECT_EQ(imp.getYValue(0), s.getYValue(0));

    TSerie cero;
    trazados::GraficarTrackFminVsFrecuencia(c.Datos(), &cero, 0.0);
    EXPECT_EQ(cero.getCount(), 0) << "a divisor of 0";

    for (float& v : c.v)
        v = 2;
    TSerie monotona;
    trazados::GraficarTrackFminVsFrecuencia(c.Datos(), &monotona, 4.0);
    EXPECT_EQ(monotona.getCount(), 0) << "the velocity never turns down";
}

} // namespace
