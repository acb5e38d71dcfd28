// The static test's measuring arithmetic, without a machine: each test shares its own set of the values the
// program's traverse actions share, so it starts from their initial state whatever ran before.

#include "machine/MedicionTrav.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(MedicionTrav, RecordsOneCallInSixRelativeToItsReferencesAndTheDividerCarriesOver) {
    TCompartidoMedicionTrav compartido;
    TMedicionTrav m(compartido);
    m.setConSensor(true);
    m.TomarReferencias(10.0, 20.0, 30.0, 1.0);
    m.Pausa = 0.5;
    std::vector<int> registradas;
    for (int i = 0; i < 18; ++i)
        if (m.Registrar(2.0 + i, 25.0, 14.0, 33.0, 7.0) == TMedicionTrav::TRegistro::Registrado)
            registradas.push_back(i);
    EXPECT_EQ(registradas, (std::vector<int>{5, 11, 17})) << "from a divider of 5, the sixth call";
    ASSERT_EQ(m.getCantidad(), 3);
    const TPuntoTrav& p = m.getUltimo();
    EXPECT_FLOAT_EQ(p.Tiempo, 2.0f + 17 - 1.0f - 0.5f) << "less the start and the prompts' time";
    EXPECT_FLOAT_EQ(p.Fuerza, 5.0f);
    EXPECT_FLOAT_EQ(p.Posicion, 4.0f);
    EXPECT_FLOAT_EQ(p.Sensor, 3.0f);
    EXPECT_FLOAT_EQ(p.Velocidad, 7.0f) << "no offset";
    EXPECT_EQ(m.getSensor().getCantidad(), 3);

    // The next action goes on counting where this one stopped.
    TMedicionTrav siguiente(compartido);
    int primera = -1;
    for (int i = 0; i < 6 && primera < 0; ++i)
        if (siguiente.Registrar(0, 0, 0, 0, 0) == TMedicionTrav::TRegistro::Registrado) primera = i;
    EXPECT_EQ(primera, 5);
    EXPECT_EQ(siguiente.getSensor().getCantidad(), 0) << "without the sensor its array stays empty";
}

TEST(MedicionTrav, AFailedAppendRecordsNothing) {
    TCompartidoMedicionTrav compartido;
    compartido.Divisor = 0;
    TMedicionTrav m(compartido);
    const auto previo = TVectFloat::setRealocador([](void*, std::size_t) -> void* { return nullptr; });
    const auto r = m.Registrar(1, 1, 1, 1, 1);
    TVectFloat::setRealocador(previo);
    EXPECT_EQ(r, TMedicionTrav::TRegistro::Desbordado);
    EXPECT_EQ(m.getCantidad(), 0);
}

TEST(MedicionTrav, ARateOfForceComesOnceEvery500CallsFromTheFirst50AndTheWindowCarriesOver) {
    TCompartidoMedicionTrav compartido;
    TMedicionTrav m(compartido);
    // The force rises 2 kgf/s; a call every 10 ms.
    std::vector<int> producidas;
    std::vector<double> tasas;
    for (int i = 0; i < 1200; ++i) {
        double tasa = 0;
        if (m.AlimentarTasa(2.0 * 0.01 * i, 0.01 * i, tasa)) {
            producidas.push_back(i);
            tasas.push_back(tasa);
        }
    }
    EXPECT_EQ(producidas, (std::vector<int>{550, 1050})) << "none at the first run of 500";
    for (double t : tasas)
        EXPECT_NEAR(t, 2.0, 1e-9);

    // A later action meets the window at call 200 of its run: its first rate comes 350 calls on, measured
    // against the previous action's mean and time.
    TMedicionTrav siguiente(compartido);
    producidas.clear();
    for (int i = 0; i < 400; ++i) {
        double tasa = 0;
        if (siguiente.AlimentarTasa(50.0, 20.0 + 0.01 * i, tasa)) producidas.push_back(i);
    }
    EXPECT_EQ(producidas, (std::vector<int>{350}));

    // A mean that falls on the previous one's time gives no rate rather than a division by zero.
    TCompartidoMedicionTrav mismoTiempo;
    mismoTiempo.IdxVentana = TCompartidoMedicionTrav::kFuerzasVentana;
    mismoTiempo.TiempoMediaPrevia = 5.0;
    TMedicionTrav otra(mismoTiempo);
    double tasa = 0;
    EXPECT_FALSE(otra.AlimentarTasa(10.0, 5.0, tasa));
}

TEST(MedicionTrav, ABreakIsAFallBelowTheDropOfTheLargestForce) {
    TMedicionTrav m;
    const struct {
        double fuerza;
        bool rotura;
    } pasos[] = {{-40, false}, {-100, false}, {-80, false}, {-50.5, false}, {-49.5, true}, {60, false}};
    for (const auto& p : pasos)
        EXPECT_EQ(m.Rotura(p.fuerza, 0.5), p.rotura) << p.fuerza;
    EXPECT_EQ(m.FuerzaMayor, -100.0) << "the force of largest magnitude, sign kept";
}

TEST(MedicionTrav, RegisterPointsFillInOrderOnePerRecordedPointWithinTheSixEntries) {
    TCompartidoMedicionTrav compartido;
    compartido.Divisor = 0;
    TMedicionTrav m(compartido);
    // One point per call: the divider would skip five of six, so each call starts it at 0 again.
    auto recorrer = [&](int n) {
        for (int i = 0; i < n; ++i) {
            compartido.Divisor = 0;
            m.Registrar(0.1 * i, -2.0 * i, -1.0 * i, 0, 0);
        }
    };
    recorrer(13); // 0 .. -12 mm
    const double puntos[9] = {5, 10, 15, 0, 0, 0, 0, 0, 0};
    double pos[8], fue[8];
    for (double& v : pos)
        v = 999;
    for (double& v : fue)
        v = 999;
    EXPECT_EQ(m.PuntosRegistro(puntos, 3, false, pos, fue), 2) << "12 mm reached: two of 5, 10 and 15";
    EXPECT_EQ(pos[0], -5.0);
    EXPECT_EQ(fue[1], -20.0);
    EXPECT_EQ(pos[2], 999) << "never reached: left unfilled";

    EXPECT_EQ(m.PuntosRegistro(puntos, 3, true, pos, fue), 3) << "by force: 24 kgf reached";
    EXPECT_EQ(pos[2], -8.0);

    // Counts from a damaged file: the walk stays within the six entries, a negative count fills none.
    const double ceros[9] = {};
    EXPECT_EQ(m.PuntosRegistro(ceros, 9, false, pos, fue), 6);
    EXPECT_EQ(pos[6], 999);
    EXPECT_EQ(pos[7], 999);
    pos[0] = 999;
    EXPECT_EQ(m.PuntosRegistro(ceros, -3, false, pos, fue), 0);
    EXPECT_EQ(pos[0], 999);
}

TEST(MedicionTrav, TheGaugeStaysWithinIntRange) {
    EXPECT_EQ(TMedicionTrav::Centesimas(-12.349), 1234);
    EXPECT_EQ(TMedicionTrav::Centesimas(1e300), INT_MAX);
    EXPECT_EQ(TMedicionTrav::Centesimas(std::numeric_limits<double>::infinity()), INT_MAX);
    EXPECT_EQ(TMedicionTrav::Centesimas(std::nan("")), 0);
    TMedicionTrav m;
    m.TomarReferencias(10.0, -5.0, 0, 0);
    EXPECT_EQ(m.Progreso(-7.5, 0.0, true), 250);
    EXPECT_EQ(m.Progreso(0.0, 12.5, false), 250);
}

} // namespace
