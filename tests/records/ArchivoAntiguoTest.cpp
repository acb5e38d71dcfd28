/*
 * Builds files of versions 4 to 14 in memory, has TArchivo load them from a temporary folder and
 * checks what the loader turns them into. A test describes a file with ArchivoDe, Construir lays
 * it out as bytes with the offsets of its parts, and Cargado or ExpectRechazado writes those bytes
 * to disk and loads them. The description then serves as the reference, so the values chosen in
 * the builders decide what the expectations further down can detect. The recorded offsets serve
 * the tests that cut or overwrite an image.
 */
#include "records/Archivo.h"

#include "tests/records/EntornoKel.h"
#include "tests/records/HistoricoFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace historico;

namespace {

using Bytes = std::vector<unsigned char>;

// A configuration of the given kind with every field of every kind set, so a part carried for the wrong kind
// shows. Curve kinds exist from version 12 on.
Config ConfigDe(int tipo, int version) {
    Config c;
    c.flags = 1; // master curve in use
    c.umbralPos = 0.15;
    // The magnitude differs from umbralPos on purpose: the version 10 case expects -0.15, the
    // mirrored positive threshold, so a loader that picked up this -0.12 would show.
    c.umbralNeg = -0.12;
    c.intervalo = 5;
    c.tipo = tipo;
    c.a.ciclosProm = 4;
    c.a.cantBarridos = 2;
    // Together with the two sweep values below this gives the rows (0, 2.0) and (1.0, 5.0) that
    // the version 4 case looks for in Pasos and Barridos.
    c.a.pasos[1] = 1.0;
    c.a.valores[0] = 2.0;
    c.a.valores[1] = 5.0;
    // The version 4 case expects a stroke of 0, a stroke deviation of 0.1 and a 10 second style
    // default pre-cycling instead of the values set from here on, so they must stay different from
    // those defaults.
    c.a.carrera = 30;
    c.a.desvCarrera = 0.2;
    c.a.finPre = 2;
    c.a.valorPre = 3.5;
    c.a.ciclosPre = 7;
    c.a.tiempoPre = 8;
    c.a.tempPre = 55;
    c.a.carreraChequeo = 27;
    c.b.modoInicio = 4; // "Force + Position"
    c.b.sentido = version <= 5 ? 1 : 0;
    c.b.flags = version == 7 ? 3u : 0x2Du;
    // Stays at Force + Position even when ModoInicio changes the start mode, so the version 7 case
    // that expects Position + Position proves the type comes from the mode and not from this
    // field.
    c.b.tipo = kEnsTravFuerzaPosicion;
    // Works with posResultado = 12 from ResultadosDe: in start mode 2 a test's preload becomes |30
    // - 12| = 18. Changing either number changes that expectation.
    c.b.precarga = 30;
    c.b.rango = 40;
    c.b.cantPtos = 2;
    c.b.ptos[0] = 5;
    c.b.ptos[1] = 10;
    c.c.flags = 0x7;
    c.c.columnas = 1;
    c.c.sin[0].filas = 3;
    // Fills ten rows although filas says 3, so a reader must go by the row count. The repetition
    // count 4 must not survive the upgrade, which expects 1 per row, while row 2 keeps its
    // frequency 1.0 + 2 = 3.0.
    for (int i = 0; i < 10; ++i) {
        c.c.sin[0].reps[i] = 4;
        c.c.sin[0].frec[i] = 1.0 + i;
        c.c.sin[0].carrera[i] = 10.0 + i;
    }
    c.c.tiempo[0] = 0.002;
    c.c.velPos = 2.5;
    // Differs from the 20 that the version 13 case expects as final position, so a value carried
    // over by mistake is noticed.
    c.c.posFinal = 33;
    c.c.muestrasPre = 40;
    // Sample i holds i / 2, which a float represents exactly, so the last one can be compared for
    // equality: 499 * 0.5 = 249.5.
    for (int i = 0; i < 500; ++i)
        c.c.tabla[0].push_back(0.5f * static_cast<float>(i));
    return c;
}

// One set of results shared by the master curve and the tests of an image. Which of these values
// reach TInfoEns depends on the version and kind, and the cases of the upgrade test pin that down
// field by field.
Resultados ResultadosDe() {
    Resultados s;
    s.desvPos = 0.05;
    s.cicloPos = 0;
    s.desvNeg = -0.07;
    s.cicloNeg = 1;
    s.flagsDin = 1;
    s.carrera = 29.5;
    s.precarga = 12.5;
    // Neither temperature is zero, so the version 6 and 7 cases, which expect 0, can tell dropped
    // values from carried ones.
    s.tempIni = 21;
    s.tempFin = 24;
    s.posResultado = 12;
    s.heredado = 66;
    // Two register points, (1.5, 20) and (3, 45); the version 11 case reads the second one back at
    // index 1.
    s.cantPtos = 2;
    s.pos[0] = 1.5;
    s.pos[1] = 3;
    s.fue[0] = 20;
    s.fue[1] = 45;
    return s;
}

// Takes the sample count and the start of the sample values from its caller and gives the cycle
// fixed row data, so cycles differ in length and samples but share one expected name, step and
// row.
Ciclo CicloDe(int n, float seed) {
    Ciclo c = CicloLleno(n, seed);
    c.nombre = "Curva 3"; // versions 13 and 14
    c.carrera = 12;
    // Step, row and cycle numbers are all different and not zero. The version 13 case can
    // therefore spot two swapped fields, and the version 12 case can see that the step falls back
    // to 0.
    c.paso = 2;
    c.fila = 1;
    c.cicloFila = 3;
    c.ciclosFila = 4;
    return c;
}

// Leaves ciclos empty for the caller to fill. The colour is fixed because ExpectEnsayo compares
// against the same literal; number, date and name vary so that tests can be told apart after
// sorting.
EnsayoAntiguo EnsayoDe(int tipo, int version, std::int32_t numero, double fecha, const char* nombre) {
    EnsayoAntiguo e;
    e.cab.flags = 1;
    e.cab.numero = numero;
    e.cab.color = 0x123456;
    e.cab.fecha = fecha;
    e.cab.duracion = 0.002;
    e.config = ConfigDe(tipo, version);
    e.res = ResultadosDe();
    e.nombre = nombre;
    e.obs = "frio";
    return e;
}

// Versions 4 to 7 take a static file configuration for not valid, so no master curve is read.
bool ConMaestra(int version, int tipo) {
    // For example version 7 with the static kind gives false, while version 8 static and version 7
    // frequency both give true. ArchivoDe builds by this rule and the loading test expects by it,
    // so both change together.
    return !(tipo == kEnsayoEstatico && version <= 7);
}

// A master curve when it will be read, two tests out of date order, three cycles with samples.
ArchivoAntiguo ArchivoDe(int version, int tipo) {
    // Produces the description that the tests start from. They may alter it before passing it to
    // Construir, as the cases of the upgrade test do.
    ArchivoAntiguo a;
    a.version = version;
    a.cab.fecha = 44000.5;
    a.cab.contador = 5;
    a.cab.color = 0x00FF00;
    a.cab.rechazados = 1;
    a.cab.valida = 1;
    a.config = ConfigDe(tipo, version);
    a.lote = "Lote 7";
    a.cliente = "ACME";
    a.obs = "obs";
    // Leaving the master unset has to match what the loader does for that version and kind, since
    // the block is expected in the file in just those cases.
    if (ConMaestra(version, tipo)) {
        a.maestra = EnsayoDe(tipo, version, 0, 45000, "Patron");
        a.maestra->ciclos = {CicloDe(4, 1)};
        // One character more than the 50 that are expected to remain after loading. The cycle has
        // to be in the list before its name can be replaced here.
        a.maestra->ciclos[0].nombre = std::string(51, 'N'); // the whole field, no terminator
    }
    EnsayoAntiguo segundo = EnsayoDe(tipo, version, 4, 45000.5, "Ensayo 2");
    segundo.ciclos = {CicloDe(2, 300)};
    EnsayoAntiguo primero = EnsayoDe(tipo, version, 3, 45000.25, "Ensayo 1");
    primero.ciclos = {CicloDe(4, 100), CicloDe(3, 200)};
    // Stored with the later date first, 45000.5 before 45000.25, so that a loader which kept the
    // file's order would fail. After loading, index 0 must match ensayos[1] of this description
    // and index 1 must match ensayos[0].
    a.ensayos = {segundo, primero};
    return a;
}

// Kinds 2 and 3 are the curve kinds, so versions below 12 are tried with the frequency and static
// kinds alone. Over versions 4 to 14 this makes 8 * 2 + 3 * 4 = 28 images.
std::vector<int> TiposDe(int version) {
    if (version >= 12) return {0, 1, 2, 3};
    return {0, 1};
}

// Compares the sample header first and then the five channels as whole vectors, which makes a
// failure print both contents. The count in the description, not the loaded one, sets how many
// floats are read.
void ExpectCiclo(const TCiclado& c, const Ciclo& k) {
    EXPECT_EQ(c.Info.CantMuestras, k.muestras);
    EXPECT_EQ(c.Info.Mascara, k.mascara);
    EXPECT_EQ(c.Info.PeriodoMuestreo, k.periodo);
    EXPECT_EQ(c.Info.IdxVelMax, k.idxMax);
    EXPECT_EQ(c.Info.Frecuencia, k.frecuencia);
    for (int ch = 0; ch < 5; ++ch) {
        SCOPED_TRACE("channel " + std::to_string(ch));
        const float* v = c.getCanal(ch);
        // A fatal failure returns from this helper, not from the calling test, and keeps the null
        // pointer out of the range built on the next line.
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(std::vector<float>(v, v + k.muestras), k.canales[ch]);
    }
}

// Used for the master curve as well as for the filed tests. The kind is checked both in Info and
// in Config because the loaded object holds it in two places.
void ExpectEnsayo(const TEnsayo& e, const EnsayoAntiguo& k, int tipo) {
    SCOPED_TRACE(k.nombre);
    EXPECT_EQ(e.getNombre(), AnsiString(k.nombre));
    EXPECT_EQ(e.getObservaciones(), AnsiString(k.obs));
    EXPECT_EQ(e.Info.TipoEnsayo, tipo);
    EXPECT_EQ(e.Config.TipoEnsayo, tipo);
    EXPECT_EQ(e.Info.NumEnsayo, k.cab.numero);
    EXPECT_EQ(e.Info.Color, 0x123456u);
    EXPECT_EQ(e.Info.FechaHora, k.cab.fecha);
    EXPECT_EQ(e.Info.CantCiclos, static_cast<std::int32_t>(k.ciclos.size()));
    EXPECT_EQ(e.Info.DesvMaxPos, 0.05);
    // Must be fatal: the loop below indexes the described cycles with the loaded count, so a
    // larger count would run past the end of k.ciclos.
    ASSERT_EQ(e.getCantCiclados(), static_cast<int>(k.ciclos.size()));
    for (int i = 0; i < e.getCantCiclados(); ++i)
        ExpectCiclo(*e.getCiclado(i), k.ciclos[static_cast<std::size_t>(i)]);
}

// Serialises into memory so two objects can be compared byte for byte. The check is an EXPECT
// because a fatal assertion cannot be used in a function that returns a value.
Bytes Escrito(const TArchivo& a) {
    MemFile out;
    EXPECT_TRUE(a.Escribir(out.get()));
    return out.contents();
}

// Gives each test its own settings and temporary folder. The members are built before the test
// body runs and outlive the TArchivo objects that the bodies create.
class ArchivoAntiguoTest : public ::testing::Test {
protected:
    AnsiString Ruta(const std::string& nombre) const { return AnsiString(dir.file(nombre)); }

    // Returns the object even when loading failed, since the check inside is not fatal. A test
    // that goes on to index into the result needs its own ASSERT on the size first.
    std::unique_ptr<TArchivo> Cargado(const RecordBytes& imagen, const std::string& nombre = "viejo.kel") {
        dir.write(nombre, imagen.bytes());
        auto a = std::make_unique<TArchivo>(Ruta(nombre));
        EXPECT_TRUE(a->Cargar());
        return a;
    }

    // Refused, with at most an "Unknown file", and the object reset.
    void ExpectRechazado(const Bytes& bytes) {
        dir.write("malo.kel", bytes);
        TArchivo a(Ruta("malo.kel"));
        // Gives the object something to lose, so the empty batch expected after the refusal proves
        // a reset and not just an untouched new object.
        a.setLote("antes");
        // The answer is prepared before loading because a message may or may not appear: a cut
        // that leaves a short read can fail silently, while a damaged count brings up the message.
        vcl::testing::Script(vcl::testing::Answer(IDOK));
        EXPECT_FALSE(a.Cargar());
        // Copied out before the responder is reset, so the list of windows belongs to this load
        // and the next call begins anew.
        const std::vector<vcl::testing::Shown> vistos = vcl::testing::ShownWindows();
        EXPECT_LE(vistos.size(), 1u);
        if (!vistos.empty()) {
            EXPECT_EQ(vistos[0].text, kel::kUnknownFile);
        }
        vcl::testing::ResetResponder();
        EXPECT_TRUE(a.getEnsayos().empty());
        EXPECT_EQ(a.getCurvaMaestra(), nullptr);
        EXPECT_TRUE(a.getLote().IsEmpty());
        EXPECT_EQ(a.Config.Flags, 0u);
    }

    kel::Settings settings;
    TempDir dir;
};

} // namespace

// Goes through the 28 combinations of version and kind, with the description k as reference. What
// differs between versions is left to the upgrade test; here the texts, counts, tests and samples
// must come through alike.
TEST_F(ArchivoAntiguoTest, LoadsEveryVersionAndKindWithItsTextsTestsAndSamples) {
    for (int v = 4; v <= 14; ++v) {
        for (int tipo : TiposDe(v)) {
            SCOPED_TRACE("version " + std::to_string(v) + " kind " + std::to_string(tipo));
            const ArchivoAntiguo k = ArchivoDe(v, tipo);
            const auto a = Cargado(Construir(k).bytes);
            EXPECT_FALSE(a->getModificado());
            EXPECT_EQ(a->getLote(), AnsiString("Lote 7"));
            EXPECT_EQ(a->getCliente(), AnsiString("ACME"));
            EXPECT_EQ(a->getObservaciones(), AnsiString("obs"));
            EXPECT_EQ(a->Info.Fecha, 44000.5);
            EXPECT_EQ(a->Info.ContadorEnsayos, 5);
            EXPECT_EQ(a->Info.Color, 0x00FF00u);
            EXPECT_EQ(a->Info.CantEnsayos, 2);
            EXPECT_EQ(a->Info.CantEnsRechazados, 1);
            // The valid-configuration flag follows the same rule as the master curve: a static
            // file of versions 4 to 7 loads with flags 0, and the other combinations with that
            // single flag.
            EXPECT_EQ(a->Info.Flags, ConMaestra(v, tipo) ? kInfoArchConfigValida : 0u);
            EXPECT_EQ(a->Config.TipoEnsayo, tipo);
            EXPECT_EQ(a->Config.Flags, kConfigCurvaMaestra);
            // Comparing the two truth values covers both directions, a missing master and an
            // unexpected one. Being fatal, it also protects the dereference on the next line.
            ASSERT_EQ(a->getCurvaMaestra() != nullptr, ConMaestra(v, tipo));
            if (k.maestra) ExpectEnsayo(*a->getCurvaMaestra(), *k.maestra, tipo);
            ASSERT_EQ(a->getEnsayos().size(), 2u);
            // Filed in date order, whatever order the file held them in.
            ExpectEnsayo(*a->getEnsayos()[0], k.ensayos[1], tipo);
            ExpectEnsayo(*a->getEnsayos()[1], k.ensayos[0], tipo);
        }
    }
}

namespace {

// One row of the upgrade table: preparar changes the description before the image is built, and
// comprobar checks the loaded object. The text in que names the row in a failure message.
struct Caso {
    const char* que;
    int version;
    int tipo;
    std::function<void(ArchivoAntiguo&)> preparar;
    std::function<void(const TArchivo&)> comprobar;
};

// The earliest test after sorting, which is "Ensayo 1" with two cycles, so the cases may ask it
// for getCiclado(1). An empty file would make at() throw.
const TEnsayo& Primero(const TArchivo& a) {
    return *a.getEnsayos().at(0);
}

void SinCambios(ArchivoAntiguo&) {}

// Plot offsets in every test record, the master curve's included.
void ConOffsets(ArchivoAntiguo& a) {
    // Dereferences the master without asking, so it suits only descriptions that have one; both of
    // its uses are version 10, where ConMaestra holds for either kind.
    for (EnsayoAntiguo* e : {&*a.maestra, &a.ensayos[0], &a.ensayos[1]})
        e->res.offPos = 4.5, e->res.offFue = -6.25;
}

// Leaves the master curve alone, which is enough for its uses: static files of versions 5 and 7
// carry none.
void ModoInicio(ArchivoAntiguo& a, std::int32_t modo) {
    a.config.b.modoInicio = modo;
    for (EnsayoAntiguo& e : a.ensayos)
        e.config.b.modoInicio = modo;
}

} // namespace

TEST_F(ArchivoAntiguoTest, UpgradesEachVersionToTheValuesOfTheCurrentRecords) {
    // Each row checks one conversion rule. Where a rule applies at both levels, the lambda loops
    // over the file's configuration and that of the first test, because the two are stored
    // separately and could be converted differently.
    const Caso casos[] = {
        {"version 4 frequency test: two rows, stroke check and pre-cycling filled in", 4, 0, SinCambios,
         [](const TArchivo& a) {
             for (const TConfigEns* c : {&a.Config, &Primero(a).Config}) {
                 const TConformEnsAmort& am = c->ConformEnsAmort;
                 EXPECT_EQ(am.CantBarridos, 2);
                 EXPECT_EQ(am.Barridos[0], 2.0);
                 EXPECT_EQ(am.Pasos[0], 0.0);
                 EXPECT_EQ(am.Barridos[1], 5.0);
                 EXPECT_EQ(am.Pasos[1], 1.0);
                 EXPECT_EQ(am.Flags, 0u);
                 EXPECT_EQ(am.Carrera, 0);
                 EXPECT_EQ(am.CarreraChequeo, 0);
                 EXPECT_EQ(am.DesvMaxCarrera, 0.1);
                 EXPECT_EQ(am.getFrecPreciclado(), 1.0);
                 EXPECT_EQ(am.TipoPreciclado, kPrecicladoTiempo);
                 EXPECT_EQ(am.TiempoPreciclado, 10);
                 EXPECT_EQ(am.CantCiclosProm, 4);
             }
         }},
        {"version 7 static in start mode 4: Force + Position, the start value as preload", 7, 1, SinCambios,
         [](const TArchivo& a) {
             EXPECT_EQ(a.Info.Flags & kInfoArchConfigValida, 0u);
             for (const TConfigEns* c : {&a.Config, &Primero(a).Config}) {
                 EXPECT_EQ(c->ConformEnsTrav.Tipo, kEnsTravFuerzaPosicion);
                 EXPECT_EQ(c->ConformEnsTrav.Precarga, 30);
             }
         }},
        {"version 7 static in start mode 2: preload from the position found, 0 at file level", 7, 1,
         [](ArchivoAntiguo& a) { ModoInicio(a, 2); },
         [](const TArchivo& a) {
             // The file's configuration has no measured position to subtract from, so its preload
             // is 0, whereas the test below has one in its results.
             EXPECT_EQ(a.Config.ConformEnsTrav.Tipo, kEnsTravPosicionPosicion);
             EXPECT_EQ(a.Config.ConformEnsTrav.Precarga, 0);
             EXPECT_EQ(Primero(a).Config.ConformEnsTrav.Tipo, kEnsTravPosicionPosicion);
             EXPECT_EQ(Primero(a).Config.ConformEnsTrav.Precarga, 18); // |30 - 12|
         }},
        {"version 5 static in an unknown start mode: the defaults", 5, 1,
         [](ArchivoAntiguo& a) { ModoInicio(a, 9); },
         [](const TArchivo& a) {
             EXPECT_EQ(Primero(a).Config.ConformEnsTrav.Tipo, kEnsTravFuerzaPosicion);
             EXPECT_EQ(Primero(a).Config.ConformEnsTrav.Precarga, 20);
         }},
        {"version 10 single threshold: both signs", 10, 0, SinCambios,
         [](const TArchivo& a) {
             for (const TConfigEns* c : {&a.Config, &Primero(a).Config}) {
                 EXPECT_EQ(c->UmbralDispPos, 0.15);
                 EXPECT_EQ(c->UmbralDispNeg, -0.15);
             }
         }},
        {"version 10 plot offsets of a frequency test are not carried, master curve included", 10, 0,
         ConOffsets,
         [](const TArchivo& a) {
             // The cast gives both entries the same pointer type, which the braced list needs for
             // its element type to be deduced.
             for (const TEnsayo* e : {static_cast<const TEnsayo*>(a.getCurvaMaestra()), &Primero(a)}) {
                 ASSERT_NE(e, nullptr);
                 EXPECT_EQ(e->Info.OffsetPosicion, 0);
                 EXPECT_EQ(e->Info.OffsetFuerza, 0);
             }
         }},
        {"version 10 plot offsets of a static test are carried", 10, 1, ConOffsets,
         [](const TArchivo& a) {
             for (const TEnsayo* e : {static_cast<const TEnsayo*>(a.getCurvaMaestra()), &Primero(a)}) {
                 ASSERT_NE(e, nullptr);
                 EXPECT_EQ(e->Info.OffsetPosicion, 4.5);
                 EXPECT_EQ(e->Info.OffsetFuerza, -6.25);
             }
         }},
        {"version 12 curve configuration: the kind stays, the curves are the defaults", 12, 2, SinCambios,
         [](const TArchivo& a) {
             // A fresh configuration is the reference. Comparing the whole block byte by byte
             // reveals any single curve field carried over from the image, without naming the
             // fields here.
             const TConfigEns defecto;
             for (const TConfigEns* c : {&a.Config, &Primero(a).Config}) {
                 EXPECT_EQ(c->TipoEnsayo, kEnsayoCurvaPers);
                 EXPECT_EQ(std::memcmp(&c->ConformTrack, &defecto.ConformTrack, sizeof defecto.ConformTrack),
                           0);
                 for (const auto& curva : c->Curvas)
                     EXPECT_FALSE(curva);
             }
         }},
        {"version 13 curve configuration: one curve of 3 single-cycle rows and 500 samples", 13, 3,
         SinCambios,
         [](const TArchivo& a) {
             for (const TConfigEns* c : {&a.Config, &Primero(a).Config}) {
                 const TConformTrack& t = c->ConformTrack;
                 EXPECT_EQ(t.CantColumnas, 1);
                 EXPECT_EQ(t.TablasSin[0].CantFilas, 3);
                 for (int i = 0; i < 3; ++i)
                     EXPECT_EQ(t.TablasSin[0].Repeticiones[i], 1);
                 EXPECT_EQ(t.TablasSin[0].Frecuencias[2], 3.0);
                 // Fatal together with the next check, because index 499 may be read only if the
                 // table exists and has its 500 samples.
                 ASSERT_EQ(t.CantMuestras[0], 500);
                 ASSERT_TRUE(c->Curvas[0]);
                 EXPECT_EQ(c->Curvas[0][499], 249.5f);
                 EXPECT_EQ(t.PosicionFinal, 20);
             }
         }},
        {"version 6 temperatures are dropped", 6, 0, SinCambios,
         [](const TArchivo& a) {
             EXPECT_EQ(Primero(a).Info.TempInicial, 0);
             EXPECT_EQ(Primero(a).Info.TempFinal, 0);
             // The description sets this flag to 1, yet version 6 must load it as 0, while the
             // stroke measured in the same record is kept. Version 8 expects the flag to arrive.
             EXPECT_EQ(Primero(a).Info.FlagsEnsDin, 0u);
             EXPECT_EQ(Primero(a).Info.CarreraEnsDin, 29.5);
         }},
        {"version 7 temperatures are dropped", 7, 0, SinCambios,
         [](const TArchivo& a) {
             EXPECT_EQ(Primero(a).Info.TempInicial, 0);
             EXPECT_EQ(Primero(a).Info.TempFinal, 0);
         }},
        {"version 8 temperatures are carried", 8, 0, SinCambios,
         [](const TArchivo& a) {
             EXPECT_EQ(Primero(a).Info.TempInicial, 21);
             EXPECT_EQ(Primero(a).Info.TempFinal, 24);
             EXPECT_EQ(Primero(a).Info.FlagsEnsDin, kInfoEnsResultadosDin);
         }},
        {"version 12 cycle: no name, step 0, one cycle in its row", 12, 0, SinCambios,
         [](const TArchivo& a) {
             // The second cycle of "Ensayo 1", built with name, stroke 12 and step 2. The version
             // 12 case must find none of them, but the fallback values below.
             const TCiclado& c = *Primero(a).getCiclado(1);
             EXPECT_EQ(c.getNombre(), AnsiString(""));
             EXPECT_EQ(c.getNumPaso(), 0);
             EXPECT_EQ(c.Info.Carrera, 1.0);
             EXPECT_EQ(c.Info.CiclosFila, 1);
         }},
        {"version 13 cycle: its name and step", 13, 0, SinCambios,
         [](const TArchivo& a) {
             const TCiclado& c = *Primero(a).getCiclado(1);
             EXPECT_EQ(c.getNombre(), AnsiString("Curva 3"));
             EXPECT_EQ(c.getNumPaso(), 2);
             EXPECT_EQ(c.Info.Carrera, 12);
             EXPECT_EQ(c.Info.IdxFila, 1);
             EXPECT_EQ(c.Info.CicloFila, 3);
             EXPECT_EQ(c.Info.CiclosFila, 4);
             EXPECT_EQ(c.Info.LimMaxExp, 0);
         }},
        {"version 14 cycle name filling its field: cut to 50 characters", 14, 0, SinCambios,
         [](const TArchivo& a) {
             ASSERT_NE(a.getCurvaMaestra(), nullptr);
             EXPECT_EQ(a.getCurvaMaestra()->getCiclado(0)->getNombre(), AnsiString(std::string(50, 'N')));
         }},
        {"version 11 static results: register points in use", 11, 1, SinCambios,
         [](const TArchivo& a) {
             const TInfoEns& i = Primero(a).Info;
             EXPECT_EQ(i.CantPtosReg, 2);
             EXPECT_EQ(i.PosPtosReg[1], 3);
             EXPECT_EQ(i.FuePtosReg[1], 45);
             EXPECT_EQ(i.ValorHeredado, 66);
             EXPECT_EQ(i.DesvMaxNeg, -0.07);
         }},
    };
    // Every row gets its own freshly built description, so what preparar changes in one cannot
    // leak into the next.
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        ArchivoAntiguo archivo = ArchivoDe(k.version, k.tipo);
        k.preparar(archivo);
        const auto a = Cargado(Construir(archivo).bytes);
        ASSERT_EQ(a->getEnsayos().size(), 2u);
        k.comprobar(*a);
    }
}

// Cuts an image at the recorded end of its blocks and one byte earlier, so that both a wholly
// missing block and one lacking its last byte are tried. From version 13 on the curve kind 3 is
// added, whose configuration brings sample tables.
TEST_F(ArchivoAntiguoTest, RefusesAFileOfAnyVersionCutAtABlockBoundary) {
    for (int v = 4; v <= 14; ++v) {
        for (int tipo : v >= 13 ? std::vector<int>{0, 3} : std::vector<int>{0}) {
            SCOPED_TRACE("version " + std::to_string(v) + " kind " + std::to_string(tipo));
            const ImagenAntigua img = Construir(ArchivoDe(v, tipo));
            const Bytes& todo = img.bytes.bytes();
            // Confirms that the last boundary is the end of the file. The loop relies on it when
            // it leaves the last one out, as a cut there would give the complete, loadable file.
            ASSERT_EQ(img.limites.back(), todo.size());
            for (std::size_t i = 0; i + 1 < img.limites.size(); ++i) {
                for (std::size_t corte : {img.limites[i], img.limites[i] - 1}) {
                    SCOPED_TRACE("cut at " + std::to_string(corte));
                    ExpectRechazado(Bytes(todo.begin(), todo.begin() + static_cast<long>(corte)));
                }
            }
            // The one cut that the loop leaves out: the last block short of its final byte.
            ExpectRechazado(Bytes(todo.begin(), todo.end() - 1));
        }
    }
}

TEST_F(ArchivoAntiguoTest, RefusesDamagedCountsAsUnknownFile) {
    // donde finds the offset of a 32-bit field in a built image, since the offsets shift with
    // version and kind, and valor is what gets written over it.
    struct Danio {
        const char* que;
        int version;
        int tipo;
        std::function<std::size_t(const ImagenAntigua&)> donde;
        std::int32_t valor;
    };
    const auto ensayo = [](const ImagenAntigua& i) -> const PosEnsayo& { return i.ensayos.at(0); };
    // The values come in two sorts: just outside the permitted range, such as 11 rows where 10 is
    // the limit or 7 points where it is 6, and huge counts such as 1 << 30, which must be refused
    // against the file's size.
    const Danio casos[] = {
        {"negative test count", 5, 0, [](const ImagenAntigua& i) { return i.cantEnsayos; }, -1},
        {"more tests than the file holds", 12, 0, [](const ImagenAntigua& i) { return i.cantEnsayos; },
         1 << 30},
        {"negative cycle count", 8, 0, [&](const ImagenAntigua& i) { return ensayo(i).cantCiclos; }, -1},
        {"more cycles than the file holds", 14, 1,
         [&](const ImagenAntigua& i) { return ensayo(i).cantCiclos; }, 1 << 30},
        {"negative sample count", 13, 0, [&](const ImagenAntigua& i) { return ensayo(i).ciclos.at(0); }, -1},
        {"more samples than the file holds", 6, 0,
         [&](const ImagenAntigua& i) { return ensayo(i).ciclos.at(0); }, 1 << 28},
        {"velocity index past the samples", 10, 0,
         [&](const ImagenAntigua& i) { return ensayo(i).ciclos.at(0) + 16; }, 4},
        {"sweep rows above 10 in a test", 4, 0,
         [&](const ImagenAntigua& i) { return ensayo(i).bloque + OffsetCantBarridos(4); }, 11},
        {"sweep rows above 10 in the file", 12, 0, [](const ImagenAntigua& i) { return i.cantBarridos; }, 11},
        {"measured register points above 6", 9, 1,
         [&](const ImagenAntigua& i) { return ensayo(i).cantPtosReg; }, 7},
        {"negative name length", 11, 0, [&](const ImagenAntigua& i) { return ensayo(i).nombre; }, -1},
        {"batch longer than the file", 7, 0, [](const ImagenAntigua& i) { return i.lote; }, 1 << 30},
    };
    for (const Danio& d : casos) {
        SCOPED_TRACE(d.que);
        ImagenAntigua img = Construir(ArchivoDe(d.version, d.tipo));
        // Overwrites four bytes in place, so the image keeps its length and the other offsets stay
        // valid. The one damaged field is then the sole reason for a refusal.
        img.bytes.put<std::int32_t>(d.donde(img), d.valor);
        dir.write("danado.kel", img.bytes.bytes());
        TArchivo a(Ruta("danado.kel"));
        kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(a.Cargar()); });
        EXPECT_TRUE(a.getEnsayos().empty());
    }
}

// Takes each old image through load, save and load again. Nothing may be lost on the second pass,
// as the upgraded object already holds current records.
TEST_F(ArchivoAntiguoTest, AnUpgradedFileSavedAsVersion15LoadsBackUnchanged) {
    for (int v = 4; v <= 14; ++v) {
        for (int tipo : TiposDe(v)) {
            SCOPED_TRACE("version " + std::to_string(v) + " kind " + std::to_string(tipo));
            const auto viejo = Cargado(Construir(ArchivoDe(v, tipo)).bytes);
            ASSERT_TRUE(viejo->GuardarComo(Ruta("nuevo.kel")));
            const Bytes guardado = dir.read("nuevo.kel");
            // The version is a 32-bit number in bytes 8 to 11, so at least 12 bytes must exist
            // before it is read.
            ASSERT_GE(guardado.size(), 12u);
            EXPECT_EQ(RecordBytes().append(guardado).get<std::int32_t>(8), 15);
            TArchivo nuevo(Ruta("nuevo.kel"));
            ASSERT_TRUE(nuevo.Cargar());
            EXPECT_EQ(nuevo.getEnsayos().size(), 2u);
            // The first comparison shows that loading restored the upgraded object, the second
            // that what stands on the disk is what the object writes again.
            EXPECT_EQ(Escrito(nuevo), Escrito(*viejo));
            EXPECT_EQ(Escrito(nuevo), guardado);
        }
    }
}

// Without a path the export takes the folder and base name of the loaded file, hence viejo.txt for
// viejo.kel. With a path, that path is used.
TEST_F(ArchivoAntiguoTest, ExportsBesideTheFileWhenNoPathIsGiven) {
    const auto a = Cargado(Construir(ArchivoDe(4, 0)).bytes, "viejo.kel");
    ASSERT_TRUE(a->Exportar(AnsiString(), false));
    ASSERT_TRUE(dir.exists("viejo.txt"));
    const Bytes texto = dir.read("viejo.txt");
    // Seven characters are the five of the name plus carriage return and line feed, so this checks
    // the first line and its line ending.
    EXPECT_EQ(std::string(texto.begin(), texto.end()).substr(0, 7), "viejo\r\n");

    ASSERT_TRUE(a->Exportar(Ruta("informe.txt"), true));
    EXPECT_TRUE(dir.exists("informe.txt"));
    EXPECT_NE(dir.read("informe.txt"), texto); // the report, not the detailed export
}
