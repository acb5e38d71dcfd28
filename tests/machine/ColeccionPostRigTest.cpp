// The post-rig collection and the splitting of a frequency-and-stroke run into cycles, on arrays.

#include "machine/ColeccionPostRig.h"

#include "machine/MuestraMaquina.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Straight strokes between the turning points, m samples each, then the last point: velocity is the
// stroke's sign times 1 mm/s per mm of its length, so only its sign matters to the detector.
struct TOnda {
    std::vector<float> pos, vel;
};
// Gives (turning points - 1) x m + 1 samples: seven points at m = 10 make 61, with turning points
// at 0, 10, 20 and so on. Each turning point carries the velocity of the stroke that starts there.
// The list must not be empty, since back() is taken from it.
TOnda Onda(const std::vector<float>& vueltas, int m) {
    TOnda o;
    for (std::size_t i = 0; i + 1 < vueltas.size(); ++i)
        for (int j = 0; j < m; ++j) {
            o.pos.push_back(vueltas[i] + (vueltas[i + 1] - vueltas[i]) * j / m);
            o.vel.push_back(vueltas[i + 1] - vueltas[i]);
        }
    o.pos.push_back(vueltas.back());
    o.vel.push_back(0.0f);
    return o;
}

// Builds a table with one row per entry, the entry being that row's number of cycles. Repeticiones
// is filled without a check on its length, so keep to the ten rows used at most below.
TTablaSin Tabla(const std::vector<int>& ciclosPorFila) {
    TTablaSin t;
    t.CantFilas = static_cast<int>(ciclosPorFila.size());
    for (std::size_t r = 0; r < ciclosPorFila.size(); ++r)
        t.Repeticiones[r] = ciclosPorFila[r];
    return t;
}

// One expected cycle: its name, its first sample and its number of samples.
struct TEsperado {
    std::string nombre;
    int desde, cantidad;
};

TEST(ColeccionPostRig, CutsARunIntoTheCyclesOfItsRowsAtEachBottomReversal) {
    // Periods of 20 samples from 0 up to 5 and back: the bottom reversal is seen on the first sample that
    // rises again, which starts the next cycle.
    const std::vector<float> tresPeriodos = {0, 5, 0, 5, 0, 5, 0};
    // Two periods more than the three cycles its table asks for, so two bottom reversals are left
    // over.
    const std::vector<float> cincoPeriodos = {0, 5, 0, 5, 0, 5, 0, 5, 0, 5, 0};
    const struct {
        const char* porque;
        std::vector<float> vueltas;
        std::vector<int> filas;
        double carreraMin;
        std::vector<TEsperado> ciclos;
    } casos[] = {
        {"one row of 3 cycles: the last one closes at the last step",
         tresPeriodos,
         {3},
         1.0,
         {{"Col 1 Cur 1 Rep 1", 0, 20}, {"Col 1 Cur 1 Rep 2", 20, 20}, {"Col 1 Cur 1 Rep 3", 40, 20}}},
        {"reversals after the last row add nothing",
         cincoPeriodos,
         {3},
         1.0,
         {{"Col 1 Cur 1 Rep 1", 0, 20}, {"Col 1 Cur 1 Rep 2", 20, 20}, {"Col 1 Cur 1 Rep 3", 40, 20}}},
        {"two rows, their cycles numbered within each",
         tresPeriodos,
         {2, 1},
         1.0,
         {{"Col 1 Cur 1 Rep 1", 0, 20}, {"Col 1 Cur 1 Rep 2", 20, 20}, {"Col 1 Cur 2 Rep 1", 40, 20}}},
        {"a row of no cycles holds no samples and is passed over",
         tresPeriodos,
         {0, 2, -1, 1},
         1.0,
         {{"Col 1 Cur 2 Rep 1", 0, 20}, {"Col 1 Cur 2 Rep 2", 20, 20}, {"Col 1 Cur 4 Rep 1", 40, 20}}},
        {"a wiggle below the minimum stroke is no boundary",
         {0, 5, 0, 0.5, 0, 5, 0},
         {3},
         1.0,
         {{"Col 1 Cur 1 Rep 1", 0, 20}, {"Col 1 Cur 1 Rep 2", 20, 40}}},
        {"a minimum stroke of 0 makes the wiggle a cycle of its own",
         {0, 5, 0, 0.5, 0, 5, 0},
         {3},
         0.0,
         {{"Col 1 Cur 1 Rep 1", 0, 20}, {"Col 1 Cur 1 Rep 2", 20, 20}, {"Col 1 Cur 1 Rep 3", 40, 20}}},
        {"a stroke that never comes back is one cycle up to the last step",
         {0, 5},
         {3},
         1.0,
         {{"Col 1 Cur 1 Rep 1", 0, 10}}},
        {"no rows in use: nothing", tresPeriodos, {}, 1.0, {}},
    };
    for (const auto& c : casos) {
        // Puts the case's description into the message of a failure inside the loop, which
        // otherwise would not tell which case it was.
        SCOPED_TRACE(c.porque);
        const TOnda o = Onda(c.vueltas, 10);
        const auto tramos = TColeccionPostRig::DividirEnCiclos(o.pos.data(), o.vel.data(),
                                                               static_cast<std::int32_t>(o.pos.size()),
                                                               Tabla(c.filas), c.carreraMin);
        // Must stop the test on a mismatch, because the loop below indexes the expected list by
        // the position in tramos.
        ASSERT_EQ(tramos.size(), c.ciclos.size());
        for (std::size_t i = 0; i < tramos.size(); ++i) {
            // The three numbers are the collection passed in, the table row counted from 1, and
            // the cycle within that row. Rows passed over still count, which is why {0, 2, -1, 1}
            // gives Cur 2 and Cur 4.
            EXPECT_EQ(TColeccionPostRig::NombreCiclo(1, tramos[i]).ToUtf8(), c.ciclos[i].nombre);
            EXPECT_EQ(tramos[i].Desde, c.ciclos[i].desde);
            EXPECT_EQ(tramos[i].Cantidad, c.ciclos[i].cantidad);
        }
    }
}

TEST(ColeccionPostRig, ReadsTheRowsInUseWithinTheTable) {
    // Twelve periods.
    std::vector<float> vueltas = {0};
    for (int k = 0; k < 12; ++k)
        vueltas.insert(vueltas.end(), {5, 0});
    const TOnda o = Onda(vueltas, 10);
    const auto n = static_cast<std::int32_t>(o.pos.size());
    // Ten rows of one cycle against twelve periods: the samples would allow more cycles, so the
    // limit reached below is the table's and not the data's.
    TTablaSin t = Tabla({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    for (int filas : {-3, 0}) {
        t.CantFilas = filas;
        EXPECT_TRUE(TColeccionPostRig::DividirEnCiclos(o.pos.data(), o.vel.data(), n, t, 1.0).empty());
    }
    // Ten rows at most, whatever the count says.
    t.CantFilas = 1000;
    const auto tramos = TColeccionPostRig::DividirEnCiclos(o.pos.data(), o.vel.data(), n, t, 1.0);
    ASSERT_EQ(tramos.size(), 10u);
    EXPECT_EQ(TColeccionPostRig::NombreCiclo(3, tramos.back()).ToUtf8(), "Col 3 Cur 10 Rep 1");
}

TEST(ColeccionPostRig, CollectsEachMachinesNetValuesBesideOneTimeSeries) {
    TColeccionPostRig c;
    // Two machines with an analogue channel. The test further down passes false here and a null
    // pointer for the analogue values.
    c.Iniciar(2, true);
    TMuestraMaquina m[2]{};
    const float analogicos[2] = {1.5f, -2.0f};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 2; ++i) {
            // Machine, channel and step each shift the value by a different amount, so a mix-up
            // shows in the number: machine 1 at step 2 has position 10 + 2 = 12, velocity 102 and
            // force 1002.
            m[i].PosTrav.Neta = 10.0 * i + k;
            m[i].PosTrav.NetaCruda = -99.0; // not the one collected
            m[i].PosTrav.VelocidadNeta = 100.0 * i + k;
            m[i].Fuerza.Neta = 1000.0 * i + k;
        }
        ASSERT_TRUE(c.Agregar(m, analogicos, 0.001 * k));
    }
    EXPECT_EQ(c.getCantidad(), 3);
    EXPECT_FLOAT_EQ(c.getPosicion(1)[2], 12.0f);
    EXPECT_FLOAT_EQ(c.getVelocidad(1)[2], 102.0f);
    EXPECT_FLOAT_EQ(c.getFuerza(1)[2], 1002.0f);
    EXPECT_FLOAT_EQ(c.getAnalogico(1)[2], -2.0f);
    EXPECT_FLOAT_EQ(c.getTiempo()[2], 0.002f);
    EXPECT_EQ(c.getFuerza(0).getCantidad(), 3);
}

// The growable arrays' allocator refuses everything while one lives.
struct SinMemoria {
    static void* Nada(void*, std::size_t) { return nullptr; }
    // The allocator is shared by the TVectFloat arrays, not set per array, so the former one is
    // kept here and put back by the destructor, also when the scope is left early.
    SinMemoria() : previo(TVectFloat::setRealocador(&Nada)) {}
    ~SinMemoria() { TVectFloat::setRealocador(previo); }
    TVectFloat::Realocador previo;
};

TEST(ColeccionPostRig, AStepThatCannotBeStoredIsNotCounted) {
    TColeccionPostRig c;
    c.Iniciar(1, false);
    TMuestraMaquina m{};
    // Stored while memory can still be had, so the arrays have some room before the refusals
    // begin.
    ASSERT_TRUE(c.Agregar(&m, nullptr, 0.0));
    int guardados = 1;
    bool fallo = false;
    {
        // Declared after c and in its own block, so the normal allocator is back before the checks
        // and before c is destroyed.
        SinMemoria sin;
        c.Reservar(1000); // best effort: refused
        // Steps fit while the arrays have spare room, and the first one that needs growth ends the
        // loop. If that were k = 16, guardados would be 16, for steps 0 to 15.
        for (int k = 1; k < 64 && !fallo; ++k) {
            fallo = !c.Agregar(&m, nullptr, 0.001 * k);
            if (!fallo) ++guardados;
        }
    }
    // Without a refusal the comparison below would prove nothing about a failed step, so the loop
    // has to have met one.
    EXPECT_TRUE(fallo) << "the arrays had to grow";
    EXPECT_EQ(c.getCantidad(), guardados);
}

} // namespace
