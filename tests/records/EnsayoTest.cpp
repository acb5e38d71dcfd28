/*
 * Exercises TEnsayo, a test that owns its cycles, through its whole life: reading and writing a
 * record, adding cycles, comparing with a master curve, matching a file's configuration, plotting
 * and showing itself in the tree. The comparison leaves its result in Info, where EsRechazado and
 * the tree node's state pick it up. Discarding the samples affects later steps too, since such a
 * test drops the samples of new cycles and gets no node. Charts and View record what reaches the
 * plots and the tree, so the tests can inspect it.
 */
#include "records/Ensayo.h"

#include "records/Archivo.h"
#include "tests/records/EntornoKel.h"
#include "tests/records/KelFileBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Floats = std::vector<float>;

// The record starts at offset 0, so offsets counted from kConfigImage index these bytes directly.
RecordBytes TestRecord(const kel::Test& t) {
    RecordBytes r;
    kel::PutTest(r, 0, t);
    return r;
}

// x goes into either the position or the velocity channel and the other one is passed as null; y
// is the force. Samples are 0.001 s apart, and x and y must be equally long because only x gives
// the count.
std::unique_ptr<TCiclado> Ciclo(const Floats& x, const Floats& y, bool velocidad = false, double frec = 1) {
    auto c = std::make_unique<TCiclado>();
    const auto n = static_cast<std::int32_t>(x.size());
    c->setDatos(velocidad ? nullptr : x.data(), velocidad ? x.data() : nullptr, 0.001, n, nullptr, nullptr,
                y.data());
    c->Info.Frecuencia = frec;
    return c;
}

// v is taken by value, so the shared constants stay intact. Shifting kY by -3 gives a deviation of
// -3 / 100 = -0.03.
Floats Mas(Floats v, float d) {
    for (float& x : v)
        x += d;
    return v;
}

const Floats kX{0, 2, 4, 6, 8, 10};
const Floats kY{0, 20, 40, 60, 80, 100}; // force span 100

} // namespace

TEST(Ensayo, ReadsAVersion15RecordAndWritesItBackByteForByte) {
    kel::Test t;
    t.config.kind = kEnsayoCurvaPers;
    t.config.curve0 = {1.5f, 2.5f};
    t.number = 4;
    t.colour = 0x00FF00;
    t.name = "Ensayo A";
    t.notes = "pieza 7";
    t.cycles = {kel::FullCycle(3, 1), kel::FullCycle(2, 50)};
    RecordBytes bytes = TestRecord(t);
    std::mt19937 rng(3);
    // The two curve points, at 4 bytes each, stand between the configuration image and the info
    // block, hence the 8.
    const std::size_t info = kel::kConfigImage + 8;
    // Three four-byte spots get arbitrary content, and the comparison at the end shows that
    // reading and writing carry it through unchanged. The fixed seed repeats the same bytes on
    // each run.
    bytes.randomize(info + 36, 4, rng).randomize(info + 52, 4, rng).randomize(info + 176, 4, rng);

    kel::Settings settings;
    MemFile in(bytes);
    TEnsayo ensayo;
    ASSERT_TRUE(ensayo.Leer(in.get(), 15));
    // The reader must stop exactly at the end of the record, or a following one would be read from
    // the wrong place.
    EXPECT_EQ(in.remaining(), 0);
    EXPECT_EQ(ensayo.getNombre(), "Ensayo A");
    EXPECT_EQ(ensayo.getObservaciones(), "pieza 7");
    EXPECT_EQ(ensayo.Config.TipoEnsayo, kEnsayoCurvaPers);
    ASSERT_EQ(ensayo.Config.ConformTrack.CantMuestras[0], 2);
    EXPECT_EQ(ensayo.Config.Curvas[0][1], 2.5f);
    EXPECT_EQ(ensayo.Info.NumEnsayo, 4);
    ASSERT_EQ(ensayo.getCantCiclados(), 2);
    EXPECT_EQ(ensayo.getCiclado(1)->getFuerza()[1], 50 + 2000 + 0.5f);
    // One past the last cycle gives null, so callers can probe an index.
    EXPECT_EQ(ensayo.getCiclado(2), nullptr);
    EXPECT_EQ(ensayo.getCiclado(0)->getEnsayo(), &ensayo);

    MemFile out;
    ASSERT_TRUE(ensayo.Escribir(out.get()));
    EXPECT_EQ(out.contents(), bytes.bytes());
}

// Counts and lengths come from the file itself, so they must be checked before they size or index
// anything. A count of 1 << 20 cycles or a name of 1 << 30 bytes is refused because the file
// cannot hold that much.
TEST(Ensayo, RefusesADamagedRecordOrAnUnknownVersionAsUnknownFile) {
    kel::Test t;
    t.name = "N";
    t.cycles = {kel::FullCycle(4, 1)};
    const std::size_t info = kel::kConfigImage;
    // The name's length follows the info block. Its 4 bytes, 1 byte for "N" and 4 for the length
    // of the empty notes put the cycle at name + 9.
    const std::size_t name = info + kel::kInfoEns;
    struct Case {
        const char* why;
        std::function<void(RecordBytes&)> damage;
        int version;
    };
    const Case cases[] = {
        {"seven register points", [&](RecordBytes& r) { r.put<std::int32_t>(info + 180, 7); }, 15},
        {"negative register points", [&](RecordBytes& r) { r.put<std::int32_t>(info + 180, -1); }, 15},
        {"negative cycle count", [&](RecordBytes& r) { r.put<std::int32_t>(info + 32, -2); }, 15},
        {"more cycles than the file holds", [&](RecordBytes& r) { r.put<std::int32_t>(info + 32, 1 << 20); },
         15},
        {"negative name length", [&](RecordBytes& r) { r.put<std::int32_t>(name, -1); }, 15},
        {"name longer than the file", [&](RecordBytes& r) { r.put<std::int32_t>(name, 1 << 30); }, 15},
        // The cycle follows "N" and the empty notes: its largest-velocity index set past its 4 samples.
        {"damaged cycle", [&](RecordBytes& r) { r.put<std::int32_t>(name + 9 + 16, 4); }, 15},
        {"version 3", [](RecordBytes&) {}, 3},
        {"version 16", [](RecordBytes&) {}, 16},
    };
    kel::Settings settings;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Rebuilt for each case, so damage does not add up. The two version cases leave the bytes
        // intact and are refused for the version number alone.
        RecordBytes bytes = TestRecord(t);
        k.damage(bytes);
        MemFile in(bytes);
        TEnsayo ensayo;
        kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(ensayo.Leer(in.get(), k.version)); });
    }
}

TEST(Ensayo, NewCyclesFollowOneAnotherInTimeAndCount) {
    TEnsayo ensayo;
    const Floats mil(1000, 1.0f);
    auto primero = std::make_unique<TCiclado>();
    primero->setDatos(mil.data(), mil.data(), 0.001, 1000, nullptr, nullptr, mil.data());
    primero->Info.TiempoInicio = 5; // a first cycle always starts the test
    auto segundo = std::make_unique<TCiclado>();
    segundo->setDatos(mil.data(), nullptr, 0.001, 1000, nullptr, nullptr, nullptr);
    ensayo.AgregarCiclado(std::move(primero), true, false);
    TCiclado* s = ensayo.AgregarCiclado(std::move(segundo), true, false);
    EXPECT_DOUBLE_EQ(ensayo.getCiclado(0)->Info.TiempoInicio, 0);
    EXPECT_DOUBLE_EQ(s->Info.TiempoInicio, 1.0);
    // Without the restart this cycle would begin at 2.0 s, after two cycles of 1 s.
    TCiclado* r = ensayo.AgregarCiclado(std::make_unique<TCiclado>(), true, true);
    EXPECT_DOUBLE_EQ(r->Info.TiempoInicio, 0) << "restart";
    ensayo.AgregarCiclado(std::make_unique<TCiclado>(), false, false);
    EXPECT_EQ(ensayo.Info.CantCiclos, 3) << "a cycle read from a file is counted already";
    EXPECT_EQ(ensayo.getCantCiclados(), 4);

    // From here on the test keeps no samples. Existing cycles lose their arrays, and one added
    // later loses its own on entry, with its sample count set to 0 so that it agrees with the null
    // arrays.
    ensayo.DescartarDatos();
    EXPECT_FALSE(ensayo.Info.Flags & kInfoEnsConDatos);
    EXPECT_EQ(ensayo.getCiclado(0)->getPosicion(), nullptr);
    TCiclado* tarde = ensayo.AgregarCiclado(Ciclo(kX, kY), true, false);
    EXPECT_EQ(tarde->getFuerza(), nullptr) << "a test that keeps no samples drops them at once";
    EXPECT_EQ(tarde->Info.CantMuestras, 0);
}

// Cycles are paired by index and the pairing ends with the master's last one. The third cycle
// would deviate by 50 / 100 = 0.5 and must not show. The first two tie at -0.03, and the result
// names cycle 0 because an equal value does not replace an earlier one.
TEST(Ensayo, ComparesAsManyCyclesAsTheMasterHasAndKeepsTheEarlierOfEqualResults) {
    TEnsayo maestra, ensayo;
    for (int i = 0; i < 2; ++i)
        maestra.AgregarCiclado(Ciclo(kX, kY), true, false);
    ensayo.Config.TipoEnsayo = kEnsayoEstatico;
    ensayo.Config.Flags = kConfigCurvaMaestra;
    ensayo.AgregarCiclado(Ciclo(kX, Mas(kY, -3)), true, false);
    ensayo.AgregarCiclado(Ciclo(kX, Mas(kY, -3)), true, false);
    ensayo.AgregarCiclado(Ciclo(kX, Mas(kY, 50)), true, false); // past the master's cycles

    ensayo.CompararConCurvaMaestra(&maestra);
    EXPECT_DOUBLE_EQ(ensayo.Info.DesvMaxPos, 0);
    // -1 stands for no cycle: nothing rose above the master, so the positive side keeps its
    // starting values.
    EXPECT_EQ(ensayo.Info.CicloDesvMaxPos, -1);
    EXPECT_NEAR(ensayo.Info.DesvMaxNeg, -0.03, 1e-9);
    EXPECT_EQ(ensayo.Info.CicloDesvMaxNeg, 0);

    // The results of the first comparison are still stored. A comparison that has nothing to
    // compare must clear them all the same, taking the cycle index from 0 back to -1.
    ensayo.Config.Flags = 0;
    ensayo.CompararConCurvaMaestra(&maestra);
    EXPECT_EQ(ensayo.Info.CicloDesvMaxNeg, -1) << "no master curve in use";
    EXPECT_FALSE(ensayo.EsRechazado());
    ensayo.Config.Flags = kConfigCurvaMaestra;
    ensayo.CompararConCurvaMaestra(nullptr);
    EXPECT_EQ(ensayo.Info.CicloDesvMaxNeg, -1) << "no master curve in the file";
}

// Rejection needs three things together: the master curve flag, a cycle index of 0 or more on that
// side, and a deviation strictly beyond 0.1 in that direction. In the last case 0.5 is far past
// the limit, yet the index of -1 says that it came from no comparison.
TEST(EnsayoRechazo, RejectsOnlyResultsStrictlyPastAThreshold) {
    struct Case {
        const char* why;
        std::uint32_t flags;
        double pos, neg;
        int idxPos, idxNeg;
        bool rejected;
    };
    const Case cases[] = {
        {"positive at the threshold", kConfigCurvaMaestra, 0.1, 0, 0, -1, false},
        {"positive past it", kConfigCurvaMaestra, 0.1000001, 0, 0, -1, true},
        {"negative at the threshold", kConfigCurvaMaestra, 0, -0.1, -1, 0, false},
        {"negative past it", kConfigCurvaMaestra, 0, -0.1000001, -1, 0, true},
        {"no master curve in use", 0, 0.5, -0.5, 0, 0, false},
        {"never compared", kConfigCurvaMaestra, 0.5, -0.5, -1, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TEnsayo e;
        e.Config.Flags = k.flags;
        e.Info.DesvMaxPos = k.pos;
        e.Info.DesvMaxNeg = k.neg;
        e.Info.CicloDesvMaxPos = k.idxPos;
        e.Info.CicloDesvMaxNeg = k.idxNeg;
        EXPECT_EQ(e.EsRechazado(), k.rejected);
    }
}

// Both configurations start from the same defaults, a frequency test, and a case changes only what
// it is about. Values are compared after rounding to four decimals: 1.00001 becomes 1.0000 and
// matches 1.0, while 1.0002 does not. Settings that the kind or the flags leave unused are
// ignored.
TEST(EnsayoConfiguracion, SameConfigurationComparesTheKindsParametersAfterRoundingToFourDecimals) {
    using Change = std::function<void(TConfigEns & ensayo, TConfigEns & archivo, TInfoEns & info)>;
    const double pi = std::numbers::pi;
    struct Case {
        const char* why;
        Change change;
        bool same;
    };
    const Case cases[] = {
        {"identical frequency tests", [](auto&, auto&, auto&) {}, true},
        {"other kind", [](auto&, TConfigEns& a, auto&) { a.TipoEnsayo = kEnsayoEstatico; }, false},
        {"pressurized only in the file", [](auto&, TConfigEns& a, auto&) { a.ConformEnsAmort.Flags = 1; },
         false},
        {"sweep 0.00001 Hz apart",
         [](auto&, TConfigEns& a, auto&) { a.ConformEnsAmort.Barridos[0] = 1.00001; }, true},
        {"sweep 0.0002 Hz apart", [](auto&, TConfigEns& a, auto&) { a.ConformEnsAmort.Barridos[0] = 1.0002; },
         false},
        {"other number of sweep rows",
         [](auto&, TConfigEns& a, auto&) { a.ConformEnsAmort.CantBarridos = 2; }, false},
        {"other pre-cycling end while pre-cycling is off",
         [](auto&, TConfigEns& a, auto&) { a.ConformEnsAmort.TipoPreciclado = kPrecicladoCiclos; }, true},
        {"other pre-cycling end while pre-cycling",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             // The flag goes on both sides; set on one only, the flags themselves would differ and
             // hide what the case is about.
             e.ConformEnsAmort.Flags = a.ConformEnsAmort.Flags = kEnsAmortPreciclado;
             a.ConformEnsAmort.TipoPreciclado = kPrecicladoCiclos;
         },
         false},
        {"other pre-cycling time while pre-cycling by time",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.ConformEnsAmort.Flags = a.ConformEnsAmort.Flags = kEnsAmortPreciclado;
             a.ConformEnsAmort.TiempoPreciclado = 11;
         },
         false},
        {"peak velocities that are the same frequencies with each block's stroke",
         [pi](TConfigEns& e, TConfigEns& a, auto&) {
             // Velocities are turned into frequencies before they are compared, with the stroke of
             // the block they belong to. About 47.12 with a stroke of 10 and 94.25 with a stroke
             // of 20 are both 1.5 Hz.
             for (TConfigEns* c : {&e, &a})
                 c->ConformEnsAmort.Flags = kEnsAmortVelocidadPico;
             e.ConformEnsAmort.Carrera = 10;
             a.ConformEnsAmort.Carrera = 20;
             e.ConformEnsAmort.Barridos[0] = pi * 10 * 1.5;
             a.ConformEnsAmort.Barridos[0] = pi * 20 * 1.5;
         },
         true},
        {"measured stroke within the file's stroke check",
         [](TConfigEns& e, TConfigEns& a, TInfoEns& i) {
             e.ConformEnsAmort.Flags = a.ConformEnsAmort.Flags = kEnsAmortChequeoCarrera;
             // The upper end of the band, 27.5, still counts as inside.
             i.CarreraEnsDin = 27.5; // 25 mm +- 10 %
         },
         true},
        {"measured stroke outside the file's stroke check",
         [](TConfigEns& e, TConfigEns& a, TInfoEns& i) {
             e.ConformEnsAmort.Flags = a.ConformEnsAmort.Flags = kEnsAmortChequeoCarrera;
             // The band begins at 25 - 2.5 = 22.5, so 22.4 falls just below it.
             i.CarreraEnsDin = 22.4;
         },
         false},
        {"static tests differing only in the return",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.TipoEnsayo = a.TipoEnsayo = kEnsayoEstatico;
             a.ConformEnsTrav.Flags &= ~kEnsTravRegresoFinal;
         },
         true},
        {"static tests with another register point",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.TipoEnsayo = a.TipoEnsayo = kEnsayoEstatico;
             // Both sides get two points, so their number agrees and only the value of the second
             // one can decide.
             e.ConformEnsTrav.CantPtosReg = a.ConformEnsTrav.CantPtosReg = 2;
             a.ConformEnsTrav.PtosReg[1] = 3;
         },
         false},
        {"static tests positioning to a force with another start position",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.TipoEnsayo = a.TipoEnsayo = kEnsayoEstatico;
             // The default static configuration positions to a force, so the start position plays
             // no part; the next case shows that the start force does.
             a.ConformEnsTrav.PosicionInicial = 99;
         },
         true},
        {"static tests positioning to a force with another start force",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.TipoEnsayo = a.TipoEnsayo = kEnsayoEstatico;
             a.ConformEnsTrav.FuerzaInicial = 2;
         },
         false},
        {"curve tests compare only the kind",
         [](TConfigEns& e, TConfigEns& a, auto&) {
             e.TipoEnsayo = a.TipoEnsayo = kEnsayoCurvaPers;
             a.ConformTrack.VelPosicionamiento = 7;
         },
         true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TEnsayo e;
        TConfigEns archivo;
        // Info is passed along because the stroke check uses the stroke measured in the test,
        // which is kept there and not in the configuration.
        k.change(e.Config, archivo, e.Info);
        EXPECT_EQ(e.MismaConfiguracion(archivo), k.same);
    }
}

// The mask has one bit per graph. 0xFFE is bits 1 to 11, which include 0x400 for the summary
// series and 0x800 for the table row, so only frequency and production line tests get those.
// 0xF000 and 0xD000 differ in bit 13, set only when the test goes to a position with its range in
// force.
TEST(EnsayoSeries, EachKindPlotsIntoItsGraphsWithItsOffsets) {
    struct Case {
        const char* why;
        std::int32_t kind;
        std::uint32_t staticFlags;
        std::int32_t staticType;
        std::uint32_t mask;
    };
    const Case cases[] = {
        {"frequency", kEnsayoFrecuencia, 0, 0, 0xFFE},
        {"production line", kEnsayoLineaProd, 0, 0, 0xFFE},
        {"static positioning to a force", kEnsayoEstatico, kEnsTravPosicionarFuerza, 2, 0xD000},
        {"static to a position, range in force", kEnsayoEstatico, 0, kEnsTravPosicionFuerza, 0xF000},
        {"static to a position, preload in force", kEnsayoEstatico, 0, kEnsTravFuerzaPosicion, 0xD000},
        {"customized curve", kEnsayoCurvaPers, 0, 0, 0x6},
        {"frequency and stroke", kEnsayoFrecCarrera, 0, 0, 0x1003E},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        kel::Charts charts;
        TEnsayo e;
        // The name is the key under which the library keeps points, and CrearSeries drops the old
        // ones under it before plotting again.
        e.setNombre("E");
        e.Config.TipoEnsayo = k.kind;
        e.Config.ConformEnsTrav.Flags = k.staticFlags;
        e.Config.ConformEnsTrav.Tipo = k.staticType;
        e.Info.FuerzaInicial = 7.5;
        e.AgregarCiclado(Ciclo(kX, kY), true, false);
        e.CrearSeries();
        ASSERT_EQ(charts.plots.size(), 1u);
        EXPECT_EQ(charts.plots[0].mask, k.mask);
        const bool curve = k.kind == kEnsayoCurvaPers || k.kind == kEnsayoFrecCarrera;
        // The initial force shifts the plot for the two curve kinds only; the others must get 0
        // even though Info holds 7.5.
        EXPECT_DOUBLE_EQ(charts.plots[0].minForceOffset, curve ? 7.5 : 0);
        EXPECT_EQ(charts.rows.size(), (k.mask & 0x800) ? 1u : 0u);
        EXPECT_EQ(e.SeriesResumen != nullptr, (k.mask & 0x400) != 0);
        EXPECT_EQ(charts.forgotten, (std::vector<std::string>{"E"}));
    }
}

TEST(EnsayoSeries, StaticOffsetsReachTheLibraryOnlyWhenTheyChanged) {
    kel::Charts charts;
    TEnsayo e;
    e.Config.TipoEnsayo = kEnsayoEstatico;
    e.Info.OffsetPosicion = 2;
    e.Info.OffsetFuerza = -1;
    e.AgregarCiclado(Ciclo(kX, kY), true, false);
    e.CrearSeries();
    // Nothing changed since the first call, so the library is not given the offsets again, though
    // the plot still carries both values.
    e.CrearSeries();
    ASSERT_EQ(charts.plots.size(), 2u);
    EXPECT_TRUE(charts.plots[0].libraryOffsets);
    EXPECT_FALSE(charts.plots[1].libraryOffsets);
    for (const auto& p : charts.plots) {
        EXPECT_DOUBLE_EQ(p.position, 2);
        EXPECT_DOUBLE_EQ(p.force, -1);
    }
}

// A summary series holds one point per cycle. With a single cycle it has no line to draw, so
// without its marker it would vanish; that is why setPuntosOff spares it until a second cycle
// arrives.
TEST(EnsayoSeries, ShowHideColourAndPointsReachEverySeriesAndTheSummaryKeepsASingleCyclesMarkers) {
    kel::Charts charts;
    TEnsayo uno;
    uno.AgregarCiclado(Ciclo(kX, kY, true), true, false);
    uno.CrearSeries();
    uno.setPuntosOn();
    uno.setPuntosOff();
    EXPECT_TRUE(kel::Charts::Of(uno.SeriesResumen)->puntos) << "one point per summary series";
    EXPECT_FALSE(kel::Charts::Of(uno.getCiclado(0)->SeriesPorTipo)->puntos);

    uno.AgregarCiclado(Ciclo(kX, kY, true), true, false);
    // The series are built again so that the summary takes in the second cycle. It now has two
    // points, and its marker can be switched off like the others.
    uno.CrearSeries();
    uno.setPuntosOn();
    uno.setPuntosOff();
    EXPECT_FALSE(kel::Charts::Of(uno.SeriesResumen)->puntos);

    uno.Ocultar();
    EXPECT_FALSE(uno.getCiclado(1)->getVisible());
    EXPECT_FALSE(kel::Charts::Of(uno.getCiclado(1)->SeriesLibreria)->visible);
    EXPECT_FALSE(kel::Charts::Of(uno.SeriesResumen)->visible);
    EXPECT_TRUE(charts.rows.empty()) << "hidden cycles leave the table";
    // Showing the test brings back a table row for each of its two cycles.
    uno.Mostrar();
    EXPECT_EQ(charts.rows.size(), 2u);
    uno.setColor(clRed);
    EXPECT_EQ(kel::Charts::Of(uno.getCiclado(0)->SeriesPorTipo)->color, clRed);
    EXPECT_EQ(uno.getColor(), clRed);

    uno.DescartarDatos();
    EXPECT_EQ(charts.alive, 0) << "discarding the samples drops every series";
    EXPECT_TRUE(charts.rows.empty());
}

namespace {

// A file in the tree with one test of the given kind.
struct TestInTree {
    // settings and view come before archivo, so they exist before the file enters the tree and
    // outlast it.
    kel::Settings settings;
    kel::View view;
    TArchivo archivo{"/tmp/arbol.kel"};
    TEnsayo* ensayo = nullptr;

    explicit TestInTree(std::int32_t kind) {
        view.files.push_back(&archivo);
        archivo.AgregarAlArbol();
        auto e = std::make_unique<TEnsayo>();
        e->Config.TipoEnsayo = kind;
        // Taken before the move; the file owns the test afterwards, and this pointer only borrows
        // it.
        ensayo = e.get();
        // The test goes in without cycles or a node of its own. Users of the fixture add the
        // cycles first and then call AgregarAlArbol on the test.
        archivo.AgregarEnsayo(std::move(e), true);
    }
    // This body runs before any member is destroyed, so the tests are deleted while the file's
    // node and the view still exist.
    ~TestInTree() { archivo.BorrarEnsayos(); }
    // Needs a cycle that exists and already has its node, so it may be called only after
    // AgregarAlArbol.
    std::string Text(int cycle) const { return ensayo->getCiclado(cycle)->Nodo->getText().str(); }
};

} // namespace

// The velocity shown is the mean of the two peak magnitudes, (100 + 98) / 2 = 99, not the larger
// one. In inches that is 99 / 25.4 = 3.8976, rounded to four decimals.
TEST(EnsayoArbol, FrequencyCycleNodesReadThePeakVelocityAndTheFrequencyInDisplayUnits) {
    TestInTree frec(kEnsayoFrecuencia);
    Floats v(10, 0.0f);
    v[3] = 100;
    v[6] = -98;
    frec.ensayo->AgregarCiclado(Ciclo(v, v, true, 2), true, false);
    frec.ensayo->AgregarAlArbol();
    EXPECT_EQ(frec.Text(0), "99 mm/s - 2 Hz");
    frec.settings.get().Config.SistemaUnidades = 1;
    // Rewrites the text of nodes already in the tree, so a change of units does not need them
    // built again.
    frec.ensayo->ActualizarTextosArbol();
    EXPECT_EQ(frec.Text(0), "3.8976 in/s - 2 Hz");
}

// Numbering counts only cycles without a name: the third one has index 2 but is the second
// unnamed, so it reads Trace1.
TEST(EnsayoArbol, OtherCycleNodesReadTheirNameOrATraceNumberedAmongTheUnnamed) {
    TestInTree est(kEnsayoEstatico);
    for (const char* name : {"", "Rampa", ""}) {
        TCiclado* c = est.ensayo->AgregarCiclado(Ciclo(kX, kY), true, false);
        c->setNombre(name);
    }
    est.ensayo->AgregarAlArbol();
    EXPECT_EQ(est.Text(0), "Trace0");
    EXPECT_EQ(est.Text(1), "Rampa");
    EXPECT_EQ(est.Text(2), "Trace1");
}

// The first half sets colour, rejection and visibility before the node exists, so AgregarAlArbol
// has to pick them up. The second half changes them with the node in place, and the setters must
// update it themselves.
TEST(EnsayoArbol, ATestNodeShowsItsColourRejectionAndVisibility) {
    TestInTree t(kEnsayoEstatico);
    t.ensayo->Config.Flags = kConfigCurvaMaestra;
    // Well past the limit of 0.1; together with the flag above and the cycle index below this
    // makes the test rejected.
    t.ensayo->Info.DesvMaxPos = 0.5;
    t.ensayo->Info.CicloDesvMaxPos = 0;
    t.ensayo->setColor(clLime);
    t.ensayo->AgregarCiclado(Ciclo(kX, kY), true, false);
    t.ensayo->Ocultar();
    t.ensayo->AgregarAlArbol();

    TTreeNode* nodo = t.ensayo->Nodo;
    ASSERT_NE(nodo, nullptr);
    EXPECT_EQ(nodo->getParent(), t.archivo.Nodo);
    EXPECT_EQ(nodo->getData(), t.ensayo);
    EXPECT_EQ(nodo->getStateIndex(), kEstadoRechazado);
    EXPECT_TRUE(nodo->getCut());
    EXPECT_EQ(t.view.SquareColour(nodo->getImageIndex()), clLime);
    // Only the square takes the test's colour; the corner stays as in the base icon.
    EXPECT_EQ(t.view.CornerColour(nodo->getImageIndex()), t.view.CornerColour(kImagenBaseIcono));
    TTreeNode* hijo = t.ensayo->getCiclado(0)->Nodo;
    ASSERT_NE(hijo, nullptr);
    EXPECT_EQ(hijo->getData(), t.ensayo->getCiclado(0));
    EXPECT_EQ(hijo->getSelectedIndex(), hijo->getImageIndex());

    // Recolouring repaints the node's own picture. Adding a new one instead would change the index
    // and leave the old picture in the list.
    const int icono = nodo->getImageIndex();
    t.ensayo->setColor(clBlue);
    EXPECT_EQ(nodo->getImageIndex(), icono) << "recoloured in place";
    EXPECT_EQ(t.view.SquareColour(icono), clBlue);
    t.ensayo->Mostrar();
    EXPECT_FALSE(nodo->getCut());
    t.ensayo->setNombre("Nuevo");
    EXPECT_EQ(nodo->getText(), "Nuevo");
}

// The file's node is checked too, so that no orphan child is left under it.
TEST(EnsayoArbol, ATestWhoseSamplesWereDiscardedGetsNoNode) {
    TestInTree t(kEnsayoFrecuencia);
    t.ensayo->DescartarDatos();
    t.ensayo->AgregarAlArbol();
    EXPECT_EQ(t.ensayo->Nodo, nullptr);
    EXPECT_EQ(t.archivo.Nodo->getCount(), 0);
}

// Nodes refer to their pictures by position in one shared list. Removing pictures shifts the later
// ones, so the nodes that use those must be renumbered in the same step.
TEST(EnsayoArbol, RemovingATestsNodesFreesTheirPicturesAndMovesTheOthersDown) {
    TestInTree t(kEnsayoEstatico);
    t.ensayo->setColor(clRed);
    t.ensayo->AgregarCiclado(Ciclo(kX, kY), true, false);
    t.ensayo->AgregarAlArbol();
    auto segundo = std::make_unique<TEnsayo>();
    TEnsayo* s = segundo.get();
    s->Info.FechaHora = t.ensayo->Info.FechaHora + 1;
    s->setColor(clYellow);
    s->AgregarCiclado(Ciclo(kX, kY), true, false);
    t.archivo.AgregarEnsayo(std::move(segundo), true);
    // Added to the tree after the first test, so its two pictures come behind the ones that are
    // removed below.
    s->AgregarAlArbol();
    const int pictures = t.view.getImageListEnsayos()->getCount();
    ASSERT_EQ(pictures, kCantImagenesFijas + 5); // file, two tests, two cycles

    t.ensayo->BorrarDelArbol();
    // The pointers are cleared along with the nodes, so a later update cannot reach a deleted
    // node.
    EXPECT_EQ(t.ensayo->Nodo, nullptr);
    EXPECT_EQ(t.ensayo->getCiclado(0)->Nodo, nullptr);
    EXPECT_EQ(t.view.getImageListEnsayos()->getCount(), pictures - 2);
    // Two pictures in front are gone, so both indexes of s must have dropped by two; an index left
    // as it was would point two places too far.
    EXPECT_EQ(t.view.SquareColour(s->Nodo->getImageIndex()), clYellow);
    EXPECT_EQ(t.view.SquareColour(s->getCiclado(0)->Nodo->getImageIndex()), clYellow);
    EXPECT_EQ(t.archivo.Nodo->getCount(), 1);
}
