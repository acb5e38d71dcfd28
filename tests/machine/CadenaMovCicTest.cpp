#include "machine/CadenaMovCic.h"

#include "machine/GraficosAccion.h"
#include "records/CoeficientesFiltro.h"
#include "records/Filtro.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kDt = 0.001; // the board's sample period, s

// The shock actuator as the board reports it every millisecond: the position at the sample time and the
// velocity as the travel over the last interval, so the velocity belongs to the middle of the interval.
class Actuador {
public:
    // Position (mm) and force (kgf) at time t, called once per sample in time order.
    using Senal = std::function<void(double t, double& posicion, double& fuerza)>;

    // posInicial: where the actuator stood before the first sample, mm.
    explicit Actuador(Senal senal, double posInicial = 0.0) : senal_(std::move(senal)), previa_(posInicial) {}

    TMuestraMaquina Siguiente() {
        t_ = ++n_ * kDt;
        double p = 0.0, f = 0.0;
        senal_(t_, p, f);
        TMuestraMaquina m{};
        m.Segundos = t_;
        m.PosAmort.DeltaT = kDt;
        m.PosAmort.TiempoAcum = t_;
        m.PosAmort.NetaCruda = p;
        m.PosAmort.Neta = p;
        m.PosAmort.VelocidadNeta = (p - previa_) / kDt;
        m.FuerzaAmort.Neta = f;
        previa_ = p;
        return m;
    }

private:
    Senal senal_;
    int n_ = 0;
    double t_ = 0.0;
    double previa_;
};

// The per-sample order of the action: chain, measuring collection, then the copies move on.
void Alimentar(TCadenaMovCic& c, Actuador& a, int muestras, double frecComandada, bool colectar) {
    for (int i = 0; i < muestras; ++i) {
        const TMuestraMaquina m = a.Siguiente();
        c.ProcesarMuestra(m, frecComandada);
        if (colectar) {
            ASSERT_TRUE(c.Colectar(0.0));
        }
        c.CerrarMuestra(m);
    }
}

// A cosine stroke starting at its bottom, cycle k running at frecuencias[k] (the last one repeats), with a
// force that is the cycle's number times 10 kgf, so an average over cycles can be told from any one cycle.
Actuador::Senal CiclosVariables(std::vector<double> frecuencias, double amplitud) {
    auto fase = std::make_shared<double>(std::numbers::pi);
    return [=](double, double& p, double& f) {
        const double vuelta = std::floor(*fase / (2 * std::numbers::pi));
        const std::size_t k = std::min<std::size_t>(static_cast<std::size_t>(vuelta), frecuencias.size() - 1);
        p = amplitud * std::cos(*fase);
        f = 10.0 * vuelta;
        *fase += 2 * std::numbers::pi * frecuencias[k] * kDt;
    };
}

TEST(CadenaMovCic, SampleWithoutANewPositionMeasurementChangesNothing) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    Actuador a([](double t, double& p, double& f) { p = 100 * t, f = 0; });
    Alimentar(c, a, 10, 2.0, false);
    const std::int32_t cabeza = c.getCabeza();

    TMuestraMaquina quieta = a.Siguiente();
    quieta.PosAmort.DeltaT = 0.0;
    quieta.PosAmort.VelocidadNeta = -50.0; // would be a top reversal if it were fed
    EXPECT_FALSE(c.ProcesarMuestra(quieta, 2.0));
    EXPECT_EQ(c.getCabeza(), cabeza);
    EXPECT_NEAR(c.Detector.UltimaVel, 100.0, 1e-9);

    // A new measurement at the time already reached adds no point either.
    TMuestraMaquina repetida = c.PrevioProcesado;
    repetida.PosAmort.DeltaT = kDt;
    EXPECT_TRUE(c.ProcesarMuestra(repetida, 2.0));
    EXPECT_EQ(c.getCabeza(), cabeza);
}

TEST(CadenaMovCic, ResamplesAtTenTwentyFourPointsPerCommandedCycle) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    Actuador a([](double t, double& p, double& f) { p = 100 * t, f = 0; });
    c.Colectar(0.0);
    Alimentar(c, a, 1000, 2.0, true);

    const TVectFloat& t = c.getColeccionTiempo();
    // The grid runs from 0 in steps of 1 / (2 Hz x 1024) up to, not including, the last sample at 1 s.
    EXPECT_NEAR(t.getCantidad(), 2048, 1);
    for (std::int32_t i = 0; i < t.getCantidad(); ++i)
        ASSERT_NEAR(t[i], i / 2048.0, 1e-6) << i;
    EXPECT_LT(t[t.getCantidad() - 1], 1.0f);
}

TEST(CadenaMovCic, InterpolatesEachChannelAtTheGridTimesWithTheVelocityMovedToTheSampleTime) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    // Constant acceleration: the board's velocity lags by half an interval, the chain's estimate must not.
    Actuador a([](double t, double& p, double& f) { p = 50 * t * t, f = 3 + 40 * t; });
    c.Colectar(0.0);
    Alimentar(c, a, 500, 4.0, true);

    // The first interval starts from the zeroed sample before the first one.
    ASSERT_GT(c.getCantColectada(), 1900);
    for (std::int32_t i = 0; i < c.getCantColectada(); ++i) {
        const double t = c.getColeccionTiempo()[i];
        if (t < kDt) continue;
        ASSERT_NEAR(c.getColeccionVelocidad()[i], 100 * t, 2e-4) << i;
        ASSERT_NEAR(c.getColeccionFuerza()[i], 3 + 40 * t, 1e-4) << i;
    }
}

TEST(CadenaMovCic, FilteredChannelsStayWithTheirTimesAcrossTheirDifferentDelays) {
    TFiltro fuerza(CoeficientesFiltroA().data(), kTapsFiltroA, 16);
    TFiltro posicion(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    TFiltro velocidad(CoeficientesFiltroB().data(), kTapsFiltroB, 64);
    TCadenaMovCic c(&posicion, &velocidad, &fuerza);
    ASSERT_EQ(c.getRetardo(), 64);
    ASSERT_EQ(c.getTamanoAnillo(), 1153);
    c.IniciarDetectores(1.0);
    // Linear-phase filters pass a ramp unchanged but for their delay; one entry off would miss by a whole
    // resampling step of the ramp (100 mm/s x 1/2048 s = 0.05 mm).
    Actuador a([](double t, double& p, double& f) { p = 100 * t, f = 7 + 200 * t; });
    c.Colectar(0.0);
    Alimentar(c, a, 1500, 2.0, true);

    const std::int32_t arranque = 2 * kTapsFiltroB; // the filters start from zeros
    ASSERT_GT(c.getCantColectada(), arranque + 1000);
    for (std::int32_t i = arranque; i < c.getCantColectada(); ++i) {
        const double t = c.getColeccionTiempo()[i];
        ASSERT_NEAR(c.getColeccionPosicion()[i], 100 * t, 2e-3) << i;
        ASSERT_NEAR(c.getColeccionVelocidad()[i], 100, 2e-3) << i;
        ASSERT_NEAR(c.getColeccionFuerza()[i], 7 + 200 * t, 4e-3) << i;
    }
}

TEST(CadenaMovCic, MeasuresTheFrequencyFromTheSecondTopReversalAndCountsCycles) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    Actuador a(CiclosVariables({2.5}, 20.0));
    // The first top is at 0.2 s: one top, no frequency yet.
    Alimentar(c, a, 300, 2.5, false);
    EXPECT_EQ(c.CuentaTopes, 1);
    EXPECT_EQ(c.CuentaCiclos, 1);
    EXPECT_EQ(c.FrecMedida, 0.0);
    Alimentar(c, a, 400, 2.5, false);
    EXPECT_EQ(c.CuentaTopes, 2);
    EXPECT_NEAR(c.FrecMedida, 2.5, 0.01);
    // Counted up to 3 and no further; the cycle count keeps going.
    Alimentar(c, a, 2000, 2.5, false);
    EXPECT_EQ(c.CuentaTopes, 3);
    EXPECT_EQ(c.CuentaCiclos, 7);
    EXPECT_NEAR(c.Detector.Carrera, 40.0, 0.01);
    EXPECT_NEAR(c.Detector.PosMaxima + c.Detector.PosMinima, 0.0, 0.01);
}

TEST(CadenaMovCic, FirstStrokeIsTheDetectorsAndTheBoardsMayDriftTenPercentFromIt) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    c.Detector.Carrera = 20.0;
    EXPECT_TRUE(c.VerificarCarrera(35.0)); // the board's stroke is not what the first one is taken from
    EXPECT_EQ(c.PrimeraCarrera, 20.0);
    const struct {
        double placa;
        bool estable;
    } casos[] = {{20.0, true}, {22.0, true}, {18.0, true}, {22.01, false}, {17.99, false}};
    for (const auto& k : casos)
        EXPECT_EQ(c.VerificarCarrera(k.placa), k.estable) << k.placa;
}

TEST(CadenaMovCic, AveragesTheCyclesAfterTheFirstTopReversalAsLongAsTheShortest) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    // Half a cycle before the first top, then cycles 1 to 3 at 2, 1.8 and 2.2 Hz with forces 10, 20, 30.
    Actuador a(CiclosVariables({2.0, 2.0, 1.8, 2.2, 2.0}, 20.0));
    c.Colectar(0.0);
    Alimentar(c, a, 1200, 2.0, true);
    EXPECT_FALSE(c.Promediar(3)) << "two cycles collected";
    Alimentar(c, a, 700, 2.0, true);
    ASSERT_TRUE(c.Promediar(3));

    EXPECT_NEAR(c.getCantProm(), 1024 * 2.0 / 2.2, 2);
    EXPECT_NEAR(c.getPeriodoProm(), 1 / 2048.0, 1e-6);
    EXPECT_NEAR(c.getPromPosicion()[0], 20.0, 0.05) << "starts at the top of the stroke";
    for (std::int32_t j = 5; j < c.getCantProm() - 5; ++j)
        ASSERT_NEAR(c.getPromFuerza()[j], 20.0, 1e-4) << j;
}

TEST(CadenaMovCic, SingleCycleAverageIsTheCycleItselfCutToTheArrayLength) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    // Measured at 0.9 Hz while 2 Hz is commanded: 2,276 points, more than the averaged arrays hold.
    Actuador a(CiclosVariables({2.0, 0.9, 2.0}, 20.0));
    c.Colectar(0.0);
    Alimentar(c, a, 1900, 2.0, true);
    ASSERT_TRUE(c.Promediar(1));
    EXPECT_EQ(c.getCantProm(), TCadenaMovCic::kMaxPuntosPromedio);
    for (std::int32_t j = 5; j < c.getCantProm(); ++j)
        ASSERT_NEAR(c.getPromFuerza()[j], 10.0, 1e-4) << j;
}

TEST(CadenaMovCic, AveragedCycleIsCentredOnTheStrokeAlsoWhenCollectionBeganBeforeTheFirstBottom) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    // From rest in the middle of a stroke of 80 .. 120 mm: the first top comes before any bottom.
    Actuador a(
        [](double t, double& p, double& f) { p = 100 + 20 * std::sin(2 * std::numbers::pi * 2 * t), f = 0; },
        100.0);
    c.Colectar(0.0);
    Alimentar(c, a, 700, 2.0, true);
    ASSERT_TRUE(c.Promediar(1));
    const float* p = c.getPromPosicion();
    const auto [minimo, maximo] = std::minmax_element(p, p + c.getCantProm());
    EXPECT_NEAR(p[0], 20.0, 0.05);
    EXPECT_NEAR(*maximo, 20.0, 0.05);
    EXPECT_NEAR(*minimo, -20.0, 0.05);
}

// Records what the free-cycling plot hands over.
class GraficosGrabados : public TGraficosAccion {
public:
    struct Ciclo {
        std::vector<float> posicion, tiempo;
        double periodo;
    };
    std::vector<Ciclo> ciclos;
    int iniciadas = 0, graficadas = 0;

    void setDatos(const float* p, const float*, const float*, const float* t, double, double periodo,
                  std::int32_t n) override {
        ciclos.push_back({{p, p + n}, {t, t + n}, periodo});
    }
    void IniciarSeriesTiempoReal() override { ++iniciadas; }
    void GraficarTiempoReal() override { ++graficadas; }
    void BorrarSeriesTiempoReal() override {}
    bool getDebugVisible() override { return false; }
    void CrearSeriesDebug() override {}
    void AgregarPuntoDebug(int, double, double) override {}
    void setRangoDebug(double, double) override {}
};

TEST(CadenaMovCic, FreeCyclingPlotsEachCompleteCycleOnceWithItsOwnTimeAxis) {
    TCadenaMovCic c(nullptr, nullptr, nullptr);
    c.IniciarDetectores(1.0);
    Actuador a(CiclosVariables({2.0}, 20.0));
    GraficosGrabados g;
    for (int i = 0; i < 2900; ++i) {
        const TMuestraMaquina m = a.Siguiente();
        c.ProcesarMuestra(m, 2.0);
        ASSERT_TRUE(c.AvanzarGraficoLibre(0.0, &g));
        c.CerrarMuestra(m);
    }
    // Raw tops at 0.25, 0.75 ... 2.75 s. Reading starts at the first; the first filtered top seen after it
    // opens a cycle and each later one closes it, so the last of the six tops closes the fourth cycle.
    ASSERT_EQ(g.ciclos.size(), 4u);
    EXPECT_EQ(g.iniciadas, 4);
    EXPECT_EQ(g.graficadas, 4);
    for (const auto& k : g.ciclos) {
        EXPECT_NEAR(k.posicion.size(), 1024, 2);
        EXPECT_EQ(k.periodo, 0.0);
        EXPECT_EQ(k.tiempo.front(), 0.0f);
        EXPECT_NEAR(k.tiempo.back(), 0.5, 0.002);
        EXPECT_NEAR(k.posicion.front(), 20.0, 0.05);
    }
}

} // namespace
