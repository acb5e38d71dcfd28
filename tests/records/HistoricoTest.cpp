/*
 * Checks the readers that turn the blocks of versions 4 to 14 into records. The fixture builds a
 * block from plain values, a test damages or cuts it where needed, a reader takes it from an
 * in-memory stream, and each resulting field is compared with a literal. The HistoricoCadena tests
 * look at the version 14 records the chain ends in; the HistoricoActual tests go one step further,
 * to the records in use now. Most value helpers put junk in places a conversion must drop, so an
 * expected zero or default there proves the dropping. Read results are asserted before fields,
 * because the fields mean nothing after a failed read.
 */
#include "records/historic/HistoricoActual.h"
#include "records/historic/HistoricoCadena.h"
#include "tests/records/HistoricoFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace historico;

namespace {

// Positive as a signed 32-bit number, so it can't be confused with the -1 that Siguiente returns
// when the stream has run out.
constexpr std::int32_t kMarca = 0x5A5A0003; // what follows the block: the next text's length

// Takes the block by value, so the caller's copy keeps its length. Writing at size() lengthens the
// record by the four bytes of the marker.
RecordBytes ConMarca(RecordBytes bloque) {
    bloque.put<std::int32_t>(bloque.size(), kMarca);
    return bloque;
}

// The stream must stand exactly after the block.
std::int32_t Siguiente(std::FILE* f) {
    // A reader that consumed too little leaves block bytes here and one that consumed too much
    // leaves part of the marker or nothing; either way the result differs from kMarca.
    std::int32_t n = 0;
    return std::fread(&n, 4, 1, f) == 1 ? n : -1;
}

// What one read of a test block gives. The result and the following number have no value until
// LeerEnsayo sets them.
struct EnsayoLeido {
    TLectura r;
    TConfigEns_V14 c;
    TInfoEns_V14 i;
    std::int32_t siguiente;
};

// Reads the block first and the marker after it from the same stream, so the order of the two
// reads matters. The marker is read even when the block was refused, which is why tests assert r
// before looking at siguiente.
EnsayoLeido LeerEnsayo(int version, const RecordBytes& bloque) {
    MemFile f(ConMarca(bloque));
    EnsayoLeido e;
    e.r = LeerBloqueEnsayoHistorico(f.get(), version, e.c, e.i);
    e.siguiente = Siguiente(f.get());
    return e;
}

// Common header for all versions. Exact comparison of 0.002 is right even though it has no exact
// binary form: the builder stores the double's own eight bytes and the reader must return them
// unchanged.
CabEnsayo CabeceraEnsayo() {
    CabEnsayo h;
    h.flags = 1;
    h.numero = 14;
    h.color = 0x123456;
    h.fecha = 45123.25;
    h.duracion = 0.002;
    return h;
}

// A frequency configuration with every field set, a row past the rows in use and junk in the static part,
// which a frequency test never carries.
Config ConfigFrecuencia() {
    Config c;
    c.flags = 1;
    c.umbralPos = 0.15;
    c.umbralNeg = -0.12;
    c.intervalo = 5;
    c.tipo = 0;
    c.a.flags = 0x0F;
    c.a.ciclosProm = 4;
    // Rows 0 and 1 are in use. Row 2 gets 9.0 and 99.0 below, and must turn up as zeros in the
    // versions that are converted.
    c.a.cantBarridos = 2;
    c.a.pasos[1] = 1.0;
    c.a.pasos[2] = 9.0;
    c.a.valores[0] = 2.0;
    c.a.valores[1] = 5.0;
    c.a.valores[2] = 99.0;
    c.a.carrera = 30;
    c.a.desvCarrera = 0.2;
    c.a.finPre = 2;
    c.a.valorPre = 3.5;
    c.a.ciclosPre = 7;
    c.a.tiempoPre = 8;
    c.a.tempPre = 55;
    c.a.frecCerado = 0.25;
    c.a.carreraChequeo = 27;
    c.b.flags = 0x3F;
    c.b.tipo = 3;
    c.b.precarga = 123;
    // The array has room for 6 points. A reader that checked this count in a frequency test would
    // refuse the block, so a complete read also shows that the static part was left alone.
    c.b.cantPtos = 99;
    return c;
}

// Results for a frequency test. The count of register points stays 0, and the builder leaves out
// whatever a version has no field for, so the same values serve versions 4 to 14.
Resultados ResultadosFrecuencia() {
    Resultados s;
    s.ciclos = 7;
    s.desvPos = 0.05;
    s.cicloPos = 2;
    s.desvNeg = -0.07;
    s.cicloNeg = 3;
    s.posIni = 4.5;
    s.fueIni = 1.5;
    s.distPre = 6.5;
    s.fuePre = 2.5;
    s.offPos = 1.5;
    s.offFue = -0.5;
    s.offTiempo = 0.25;
    s.flagsDin = 1;
    s.carrera = 29.5;
    s.precarga = 12.5;
    s.tempIni = 21;
    s.tempFin = 24;
    return s;
}

} // namespace

// Builds the same frequency test in each version and compares it with a row of expectations. A row
// holds only what depends on the version; the rest is asserted as one literal for all. A column
// changes where the version gains the field or the conversion begins to keep it.
TEST(HistoricoCadena, CarriesAFrequencyTestOfEveryVersionUpTo14) {
    struct Caso {
        int version;
        std::uint32_t flags; // bit 1 cleared before version 8: rows were always frequencies
        double carrera, desvCarrera, carreraChequeo;
        bool precicladoLeido; // else the fill of version 6: 1 Hz, after a time of 10 s
        double umbralNeg;     // the negated single threshold before version 11
        std::uint32_t flagsDin;
        double tempIni, tempFin; // dropped before version 8
        double desvNeg;
        std::int32_t cicloNeg;
        double distPre, offPos, posIni, offTiempo;
    };
    // Worked rows: the flags 0x0F lose bit 1 and become 0x0D in versions 5 to 7, while version 4
    // has no flags field and gives 0. The check stroke has its own field from version 10 on (27);
    // versions 5 to 9 expect the stroke itself, 30, and version 4, with neither, expects 0.
    const Caso casos[] = {
        {4, 0x00, 0, 0.1, 0, false, -0.15, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {5, 0x0D, 30, 0.2, 30, false, -0.15, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {6, 0x0D, 30, 0.2, 30, true, -0.15, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {7, 0x0D, 30, 0.2, 30, true, -0.15, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {8, 0x0F, 30, 0.2, 30, true, -0.15, 1, 21, 24, 0, 0, 0, 0, 0, 0},
        {9, 0x0F, 30, 0.2, 30, true, -0.15, 1, 21, 24, 0, 0, 6.5, 0, 0, 0},
        // The plot offsets of version 10 are static results: a frequency test does not carry them.
        {10, 0x0F, 30, 0.2, 27, true, -0.15, 1, 21, 24, 0, 0, 6.5, 0, 0, 0},
        {11, 0x0F, 30, 0.2, 27, true, -0.12, 1, 21, 24, -0.07, 3, 6.5, 1.5, 0, 0},
        {12, 0x0F, 30, 0.2, 27, true, -0.12, 1, 21, 24, -0.07, 3, 6.5, 1.5, 4.5, 0},
        {13, 0x0F, 30, 0.2, 27, true, -0.12, 1, 21, 24, -0.07, 3, 6.5, 1.5, 4.5, 0.25},
        {14, 0x0F, 30, 0.2, 27, true, -0.12, 1, 21, 24, -0.07, 3, 6.5, 1.5, 4.5, 0.25},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE("version " + std::to_string(k.version));
        const EnsayoLeido e = LeerEnsayo(
            k.version, BloqueEnsayo(k.version, CabeceraEnsayo(), ConfigFrecuencia(), ResultadosFrecuencia()));
        // A fatal assertion leaves the whole test, so the later versions are not tried once one
        // fails to read. The trace above tells which version it was.
        ASSERT_EQ(e.r, TLectura::Completa);
        EXPECT_EQ(e.siguiente, kMarca);

        // Versions 4 to 11 hold this bit as a byte of its own at an offset that varies, and 12 to
        // 14 as bit 0 of the first word. Both must give the same flag.
        EXPECT_EQ(e.c.Flags, 1u);
        EXPECT_EQ(e.c.UmbralDispPos, 0.15);
        EXPECT_EQ(e.c.UmbralDispNeg, k.umbralNeg);
        EXPECT_EQ(e.c.IntervAlmac, 5);
        EXPECT_EQ(e.c.TipoEnsayo, 0);
        const TConformEnsAmort_V12& a = e.c.ConformEnsAmort;
        EXPECT_EQ(a.Flags, k.flags);
        EXPECT_EQ(a.CantCiclosProm, 4);
        EXPECT_EQ(a.CantBarridos, 2);
        EXPECT_EQ(a.Pasos[0], 0.0);
        EXPECT_EQ(a.Barridos[0], 2.0);
        EXPECT_EQ(a.Pasos[1], 1.0);
        EXPECT_EQ(a.Barridos[1], 5.0);
        // A row not in use is never carried; version 14 is read as it stands.
        EXPECT_EQ(a.Barridos[2], k.version == 14 ? 99.0 : 0.0);
        EXPECT_EQ(a.Carrera, k.carrera);
        EXPECT_EQ(a.DesvMaxCarrera, k.desvCarrera);
        EXPECT_EQ(a.CarreraChequeo, k.carreraChequeo);
        // The five pre-cycling values and the closed frequency go together: versions 4 and 5 have
        // none of them, so all must come from the fill. From version 6 on all six come from the
        // block.
        EXPECT_EQ(a.TipoPreciclado, k.precicladoLeido ? 2 : 1);
        EXPECT_EQ(a.Preciclado, k.precicladoLeido ? 3.5 : 1.0);
        EXPECT_EQ(a.CiclosPreciclado, k.precicladoLeido ? 7 : 10);
        EXPECT_EQ(a.TiempoPreciclado, k.precicladoLeido ? 8 : 10);
        EXPECT_EQ(a.TempPreciclado, k.precicladoLeido ? 55 : 40);
        EXPECT_EQ(a.FrecCerado, k.precicladoLeido ? 0.25 : 0);
        if (k.version < 14) { // the static part of a frequency test keeps its defaults
            EXPECT_EQ(e.c.ConformEnsTrav.Flags, 7u);
            EXPECT_EQ(e.c.ConformEnsTrav.Precarga, 20);
            EXPECT_EQ(e.c.ConformEnsTrav.CantPtosReg, 0);
        }

        const TInfoEns_V14& i = e.i;
        EXPECT_EQ(i.Flags, 1u);
        EXPECT_EQ(i.TipoEnsayo, 0);
        EXPECT_EQ(i.NumEnsayo, 14);
        EXPECT_EQ(i.Color, 0x123456u);
        EXPECT_EQ(i.FechaHora, 45123.25);
        EXPECT_EQ(i.Duracion, 0.002);
        EXPECT_EQ(i.CantCiclos, 7);
        EXPECT_EQ(i.DesvMaxPos, 0.05);
        EXPECT_EQ(i.CicloDesvMaxPos, 2);
        EXPECT_EQ(i.DesvMaxNeg, k.desvNeg);
        EXPECT_EQ(i.CicloDesvMaxNeg, k.cicloNeg);
        EXPECT_EQ(i.PosInicial, k.posIni);
        EXPECT_EQ(i.DistPrecarga, k.distPre);
        EXPECT_EQ(i.OffsetPosicion, k.offPos);
        EXPECT_EQ(i.OffsetTiempo, k.offTiempo);
        // The builder writes the dynamic flags and both temperatures in versions 6 and 7 too
        // (offsets 408 and 432), so the zeros expected there show that the conversion drops them,
        // not that the block lacks them.
        EXPECT_EQ(i.FlagsEnsDin, k.flagsDin);
        EXPECT_EQ(i.CarreraEnsDin, 29.5);
        EXPECT_EQ(i.PrecargaEnsDin, 12.5);
        EXPECT_EQ(i.TempInicial, k.tempIni);
        EXPECT_EQ(i.TempFinal, k.tempFin);
    }
}

namespace {

// A static configuration: start mode 4 ("Force + Position") and compression in the versions before 8; junk in
// the frequency part, which a static test never carries.
Config ConfigEstatica(int version) {
    Config c;
    c.flags = 0;
    c.umbralPos = 0.1;
    c.umbralNeg = -0.1;
    c.intervalo = 1;
    c.tipo = 1;
    // Far above the 10 rows the arrays hold. If the reader checked or used the frequency part of a
    // static test, the block would be refused.
    c.a.cantBarridos = 50;
    c.a.valores[0] = 77;
    c.b.modoInicio = 4;
    // The direction is coded the other way round from version 6 on: 1 in versions 4 and 5 and 0 in
    // version 6 must both come out as the same flags, 7. Version 7 has no direction field and
    // carries flags of its own, 3, which must also become 7.
    c.b.sentido = version <= 5 ? 1 : 0;
    c.b.flags = version == 7 ? 3u : 0x2Du;
    c.b.tipo = 2;
    c.b.fuerzaIni = 2.5;
    c.b.posIni = 12;
    c.b.velPos = 3;
    c.b.precarga = 15;
    c.b.rango = 40;
    c.b.deltaRotura = 0.3;
    c.b.velMedicion = 0.7;
    c.b.tasaFuerza = 9.9;
    c.b.cantPtos = 2;
    c.b.ptos[0] = 5;
    c.b.ptos[1] = 10;
    c.b.ptos[2] = 77;
    c.b.distRegreso = 35;
    c.b.velRegreso = 6;
    c.b.insercion = 8;
    c.b.remocion = 30;
    c.b.sensor = 2;
    c.b.nombreSensor = "Celda 7";
    c.b.heredado = 77;
    return c;
}

// Results for a static test: two register points in use and a third, 99, that a conversion must
// not carry. The cycle numbers of -1 check that a negative value there is kept and not refused
// like a negative count.
Resultados ResultadosEstatica() {
    Resultados s;
    s.ciclos = 1;
    s.cicloPos = -1;
    s.cicloNeg = -1;
    s.heredado = 66;
    s.cantPtos = 2;
    s.pos[0] = 1.5;
    s.pos[1] = 3;
    s.pos[2] = 99;
    s.fue[0] = 20;
    s.fue[1] = 45;
    return s;
}

} // namespace

// Runs one static test through each version. Versions 4 to 7 know only a start mode, a direction
// or flags, a start value, the range and the points, so the other fields must come out as
// defaults; from version 8 on they are read from the block.
TEST(HistoricoCadena, CarriesAStaticTestOfEveryVersionUpTo14) {
    for (int v = 4; v <= 14; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        const EnsayoLeido e =
            LeerEnsayo(v, BloqueEnsayo(v, CabeceraEnsayo(), ConfigEstatica(v), ResultadosEstatica()));
        ASSERT_EQ(e.r, TLectura::Completa);
        EXPECT_EQ(e.siguiente, kMarca);
        EXPECT_EQ(e.c.TipoEnsayo, 1);
        const TConformEnsTrav_V13& b = e.c.ConformEnsTrav;
        const bool tipos = v >= 8; // before, the start mode and direction become flags, type and defaults
        // Compression returned at the end (bits 0 and 2) and always positioned to a force (bit 1).
        EXPECT_EQ(b.Flags, tipos ? 0x2Du : 7u);
        EXPECT_EQ(b.Tipo, tipos ? 2 : 0);
        // With start mode 4 the single start value of versions 4 to 7 is taken as the preload, so
        // 15 comes out whether the version had a preload field or not.
        EXPECT_EQ(b.Precarga, 15);
        EXPECT_EQ(b.FuerzaInicial, tipos ? 2.5 : 1.0);
        EXPECT_EQ(b.PosicionInicial, tipos ? 12 : 10);
        EXPECT_EQ(b.VelPosicionamiento, tipos ? 3 : 0);
        EXPECT_EQ(b.VelMedicion, tipos ? 0.7 : 0);
        EXPECT_EQ(b.DistRegreso, tipos ? 35 : 0);
        EXPECT_EQ(b.RangoMedicion, 40);
        EXPECT_EQ(b.DeltaFuerzaRotura, v >= 10 ? 0.3 : 0.5);
        // Versions 10 to 13 hold 9.9 in their blocks as well, and it must still end as 0. Only
        // version 14, which needs no conversion in this chain, keeps it.
        EXPECT_EQ(b.TasaFuerza, v == 14 ? 9.9 : 0); // never carried forward
        // Without a return speed of its own a version takes the positioning speed: 3 in versions 8
        // to 10, and 0 in versions 4 to 7, where that speed is missing too.
        EXPECT_EQ(b.VelRegreso, v >= 11 ? 6 : b.VelPosicionamiento);
        EXPECT_EQ(b.CantPtosReg, 2);
        EXPECT_EQ(b.PtosReg[0], 5);
        EXPECT_EQ(b.PtosReg[1], 10);
        EXPECT_EQ(b.PtosReg[2], v == 14 ? 77 : 0);
        const bool extensometro = v >= 13;
        EXPECT_EQ(b.PuntoInsercion, extensometro ? 8 : 0);
        EXPECT_EQ(b.PuntoRemocion, extensometro ? 30 : 0);
        EXPECT_EQ(b.NroSensorExterno, extensometro ? 2 : 0);
        EXPECT_STREQ(b.NombreSensorExterno, extensometro ? "Celda 7" : "");
        EXPECT_EQ(b.ValorHeredado, extensometro ? 77 : 0);
        if (v < 14) { // the frequency part of a static test keeps its defaults
            EXPECT_EQ(e.c.ConformEnsAmort.CantBarridos, 1);
            EXPECT_EQ(e.c.ConformEnsAmort.Barridos[0], 1.0);
        }

        EXPECT_EQ(e.i.TipoEnsayo, 1);
        EXPECT_EQ(e.i.ValorHeredado, v >= 11 ? 66 : 0);
        EXPECT_EQ(e.i.CantPtosReg, 2);
        EXPECT_EQ(e.i.PosPtosReg[1], 3);
        EXPECT_EQ(e.i.FuePtosReg[1], 45);
        EXPECT_EQ(e.i.PosPtosReg[2], v == 14 ? 99 : 0);
        EXPECT_EQ(e.i.CicloDesvMaxPos, -1);
    }
}

// Covers how a start mode maps to a test type, and how the preload follows from it. Modes 0, 1, 4
// and 5 keep the start value as the preload; modes 2 and 3 need the measured position, which only
// a test-level record has, so a file-level one gets 0.
TEST(HistoricoCadena, TurnsOldStartModesIntoStaticTypesAndPreloads) {
    struct Caso {
        int version, modo;
        bool ensayo; // test-level record; a file-level one has no measured position
        double posResultado;
        std::int32_t tipo;
        double precarga;
    };
    // All cases start from 30. A position of 12 gives 30 - 12 = 18, and one of 42 gives 12, the
    // size of the difference without its sign. A mode outside 0 to 5 ignores the 30 and falls back
    // to type 0 with a preload of 20.
    const Caso casos[] = {
        {7, 0, true, 12, 2, 30},  // "Position + Position"
        {7, 1, true, 12, 3, 30},  // "Position + Force"
        {7, 2, true, 12, 2, 18},  // the distance between the start value and the position found
        {7, 3, true, 42, 3, 12},  // ... taken as a distance
        {7, 4, true, 12, 0, 30},  // "Force + Position"
        {7, 5, true, 12, 1, 30},  // "Force + Force"
        {7, 6, true, 12, 0, 20},  // unknown mode: the current defaults
        {7, -1, true, 12, 0, 20}, // ... also below
        {7, 2, false, 0, 2, 0},   {7, 4, false, 0, 0, 30},
        {4, 3, true, 12, 3, 18}, // the position result of version 4 lies elsewhere
        {5, 2, false, 0, 2, 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE("version " + std::to_string(k.version) + " mode " + std::to_string(k.modo) +
                     (k.ensayo ? " test" : " file"));
        Config c = ConfigEstatica(k.version);
        c.b.modoInicio = k.modo;
        c.b.precarga = 30;
        TConfigEns_V14 config;
        if (k.ensayo) {
            Resultados s = ResultadosEstatica();
            s.posResultado = k.posResultado;
            const EnsayoLeido e = LeerEnsayo(k.version, BloqueEnsayo(k.version, CabeceraEnsayo(), c, s));
            ASSERT_EQ(e.r, TLectura::Completa);
            EXPECT_EQ(e.c.ConformEnsTrav.Tipo, k.tipo);
            EXPECT_EQ(e.c.ConformEnsTrav.Precarga, k.precarga);
        } else {
            CabArchivo h;
            // Set on purpose: the zero expected in info.Flags must come from the conversion of a
            // static configuration, not from the block.
            h.valida = 1;
            MemFile f(BloqueArchivo(k.version, h, c));
            TInfoArch_V14 info;
            ASSERT_EQ(LeerBloqueArchivoHistorico(f.get(), k.version, config, info), TLectura::Completa);
            EXPECT_EQ(config.ConformEnsTrav.Tipo, k.tipo);
            EXPECT_EQ(config.ConformEnsTrav.Precarga, k.precarga);
            EXPECT_EQ(info.Flags, 0u); // a static file configuration must be set up again
        }
    }
}

// Uses a frequency configuration, so the valid mark survives: a static one from the old start
// modes would clear it. Up to version 11 the information opens the block, and from 12 on it
// follows the configuration and its tables, so the marker check covers both layouts.
TEST(HistoricoCadena, CarriesTheFileInformationOfEveryVersionUpTo14) {
    CabArchivo h;
    h.fecha = 44000.75;
    h.contador = 12;
    h.color = 0x00FF00;
    h.ensayos = 3;
    h.rechazados = 1;
    h.valida = 1;
    for (int v = 4; v <= 14; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        MemFile f(ConMarca(BloqueArchivo(v, h, ConfigFrecuencia())));
        TConfigEns_V14 config;
        TInfoArch_V14 info;
        ASSERT_EQ(LeerBloqueArchivoHistorico(f.get(), v, config, info), TLectura::Completa);
        EXPECT_EQ(Siguiente(f.get()), kMarca);
        EXPECT_EQ(info.Flags, 1u);
        EXPECT_EQ(info.Fecha, 44000.75);
        EXPECT_EQ(info.ContadorEnsayos, 12);
        EXPECT_EQ(info.Color, 0x00FF00u);
        EXPECT_EQ(info.CantEnsayos, 3);
        EXPECT_EQ(info.CantEnsRechazados, 1);
        // The file-level configuration goes the same way as a test's.
        EXPECT_EQ(config.Flags, 1u);
        EXPECT_EQ(config.UmbralDispNeg, v >= 11 ? -0.12 : -0.15);
        EXPECT_EQ(config.ConformEnsAmort.Barridos[1], 5.0);
        EXPECT_EQ(config.ConformEnsAmort.CarreraChequeo, v >= 10 ? 27 : v >= 5 ? 30 : 0);
    }
}

namespace {

// A configuration with curve 0 filled in and filas of its ten rows in use. The samples rise by
// 0.5, which a float holds exactly, so sample 499 is 249.5 and a table read from the wrong place
// shows. Fields a version lacks, such as the repetitions or the final position before version 14,
// are left out by the builder.
Config ConfigCurva(int tipo, int filas, int muestras) {
    Config c;
    c.flags = 1;
    c.umbralPos = 0.2;
    c.umbralNeg = -0.3;
    c.intervalo = 2;
    c.tipo = tipo;
    c.c.flags = 0x7;
    c.c.columnas = 1;
    c.c.sin[0].filas = filas;
    // Fills all ten rows, whatever filas says, so a conversion that copies the rows past the count
    // is caught.
    for (int i = 0; i < 10; ++i) {
        c.c.sin[0].reps[i] = 4;
        c.c.sin[0].frec[i] = 1.0 + i;
        c.c.sin[0].carrera[i] = 10.0 + i;
    }
    c.c.tiempo[0] = 0.002;
    c.c.offset[0] = 1.25;
    c.c.factor[0] = 0.3;
    c.c.velPos = 2.5;
    c.c.posFinal = 33;
    c.c.frecPre = 1.5;
    c.c.carreraPre = 6;
    c.c.tiempoPre = 7;
    c.c.muestrasPre = 40;
    for (int i = 0; i < muestras; ++i)
        c.c.tabla[0].push_back(0.5f * static_cast<float>(i));
    return c;
}

} // namespace

TEST(HistoricoCadena, DropsTheCurveBlockOfVersion12) {
    // The three samples take 12 bytes between the image, which ends at 668, and the test
    // information. Dropping the block therefore still means reading the sample count and passing
    // over the table, or the information would be read 12 bytes too early.
    const EnsayoLeido e =
        LeerEnsayo(12, BloqueEnsayo(12, CabeceraEnsayo(), ConfigCurva(2, 3, 3), Resultados{}));
    ASSERT_EQ(e.r, TLectura::Completa);
    EXPECT_EQ(e.siguiente, kMarca); // the table was read past all the same
    EXPECT_EQ(e.c.TipoEnsayo, 2);
    EXPECT_EQ(e.c.Flags, 1u);
    const TConformTrack_V14 defecto;
    // Compares the record byte by byte with a freshly built one, so any value carried over from
    // the old curve block fails here without each field being named.
    EXPECT_EQ(std::memcmp(&e.c.ConformTrack, &defecto, sizeof defecto), 0);
    for (const std::vector<float>& t : e.c.Curvas)
        EXPECT_TRUE(t.empty());
}

// A version 13 block has one curve and no fields for the number of curves or the repetitions. Both
// must be filled with 1, and the sample table kept at its full 500 values.
TEST(HistoricoCadena, GivesAVersion13CurveConfigurationOneCurveOfSingleCycles) {
    const EnsayoLeido e =
        LeerEnsayo(13, BloqueEnsayo(13, CabeceraEnsayo(), ConfigCurva(3, 3, 500), Resultados{}));
    ASSERT_EQ(e.r, TLectura::Completa);
    EXPECT_EQ(e.siguiente, kMarca);
    const TConformTrack_V14& c = e.c.ConformTrack;
    EXPECT_EQ(e.c.TipoEnsayo, 3);
    EXPECT_EQ(c.Flags, 0x7u);
    EXPECT_EQ(c.CantColumnas, 1);
    EXPECT_EQ(c.TablasSin[0].CantFilas, 3);
    for (int i = 0; i < 3; ++i) {
        // ConfigCurva sets 4 repetitions, but the version 13 layout has no place for them, so 1 is
        // the fill and not a value read.
        EXPECT_EQ(c.TablasSin[0].Repeticiones[i], 1);
        EXPECT_EQ(c.TablasSin[0].Frecuencias[i], 1.0 + i);
        EXPECT_EQ(c.TablasSin[0].Carreras[i], 10.0 + i);
    }
    EXPECT_EQ(c.TablasSin[0].Frecuencias[3], 0.0); // rows not in use are not carried
    EXPECT_EQ(c.CantMuestras[0], 500);
    ASSERT_EQ(e.c.Curvas[0].size(), 500u);
    EXPECT_EQ(e.c.Curvas[0][499], 249.5f);
    EXPECT_EQ(c.TiempoSampleo[0], 0.002);
    EXPECT_EQ(c.Offset[0], 1.25);
    EXPECT_EQ(c.FactorCompensacion[0], 0.3);
    EXPECT_EQ(c.VelPosicionamiento, 2.5);
    EXPECT_EQ(c.PosicionFinal, 20); // version 13 had none
    EXPECT_EQ(c.FrecPreciclado, 1.5);
    EXPECT_EQ(c.CarreraPreciclado, 6);
    EXPECT_EQ(c.TiempoPreciclado, 7);
    EXPECT_EQ(c.CantMuestrasPreciclado, 40);
    // Curves 1 to 3 keep the defaults.
    EXPECT_EQ(c.TablasSin[1].CantFilas, 1);
    EXPECT_EQ(c.TablasSin[1].Frecuencias[0], 1.0);
    EXPECT_EQ(c.CantMuestras[1], 0);
    EXPECT_TRUE(e.c.Curvas[1].empty());
}

TEST(HistoricoCadena, ReadsTheFourCurveTablesOfVersion14InOrder) {
    // The four tables have 2, 0, 3 and 1 samples. With the first at offset 1500, table 2 begins at
    // 1508, since the empty table 1 takes no room, table 3 at 1520 and the test information at
    // 1524. A reader that gave the empty table any space would shift everything after it.
    Config c = ConfigCurva(2, 1, 2);
    c.c.columnas = 4;
    c.c.tabla[2] = {7.f, 8.f, 9.f};
    c.c.tabla[3] = {-1.f};
    const EnsayoLeido e = LeerEnsayo(14, BloqueEnsayo(14, CabeceraEnsayo(), c, Resultados{}));
    ASSERT_EQ(e.r, TLectura::Completa);
    EXPECT_EQ(e.siguiente, kMarca);
    EXPECT_EQ(e.c.Curvas[0], (std::vector<float>{0.f, 0.5f}));
    EXPECT_TRUE(e.c.Curvas[1].empty());
    EXPECT_EQ(e.c.Curvas[2], (std::vector<float>{7.f, 8.f, 9.f}));
    EXPECT_EQ(e.c.Curvas[3], (std::vector<float>{-1.f}));
    EXPECT_EQ(e.i.NumEnsayo, 14);
}

TEST(HistoricoCadena, GivesCyclesBeforeVersion13AnEmptyNameAndStepZero) {
    Ciclo c;
    // Both velocity indices below must lie under this count, or the reader refuses the record. The
    // samples themselves are not written: the reader takes the record alone, and the marker stands
    // right after its 40 or 120 bytes.
    c.muestras = 1000;
    c.mascara = 0x17;
    c.periodo = 0.001;
    c.idxMax = 250;
    c.idxMin = 750;
    c.inicio = 2.5;
    c.frecuencia = 1.25;
    c.nombre = "Curva 3";
    c.carrera = 12;
    c.paso = 2;
    c.fila = 1;
    c.cicloFila = 3;
    c.ciclosFila = 4;
    for (int v = 4; v <= 14; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        MemFile f(ConMarca(InfoCiclo(v, c)));
        TInfoCic_V13 i;
        ASSERT_EQ(LeerInfoCicloHistorico(f.get(), v, i), TLectura::Completa);
        EXPECT_EQ(Siguiente(f.get()), kMarca);
        EXPECT_EQ(i.CantMuestras, 1000);
        EXPECT_EQ(i.Mascara, 0x17u);
        EXPECT_EQ(i.PeriodoMuestreo, 0.001);
        EXPECT_EQ(i.IdxVelMax, 250);
        EXPECT_EQ(i.IdxVelMin, 750);
        EXPECT_EQ(i.TiempoInicio, 2.5);
        EXPECT_EQ(i.Frecuencia, 1.25);
        const bool propio = v >= 13;
        EXPECT_STREQ(i.Nombre, propio ? "Curva 3" : "");
        // A missing stroke and a missing number of cycles per row are filled with 1, not 0, while
        // the step, row and cycle indices start at 0.
        EXPECT_EQ(i.Carrera, propio ? 12 : 1.0);
        EXPECT_EQ(i.NumPaso, propio ? 2 : 0);
        EXPECT_EQ(i.IdxFila, propio ? 1 : 0);
        EXPECT_EQ(i.CicloFila, propio ? 3 : 0);
        EXPECT_EQ(i.CiclosFila, propio ? 4 : 1);
    }
}

// Cuts a file block, a test block and a cycle record at chosen places and expects a short read,
// never a damaged or a complete one. The content is valid throughout, so the length is the only
// reason to refuse.
TEST(HistoricoCadena, RefusesABlockCutShortAtEachBoundary) {
    for (int v = 4; v <= 14; ++v) {
        SCOPED_TRACE("version " + std::to_string(v));
        Config c = ConfigFrecuencia();
        c.c.tabla[0] = {1.f, 2.f, 3.f};
        const RecordBytes archivo = BloqueArchivo(v, CabArchivo{}, c);
        const RecordBytes ensayo = BloqueEnsayo(v, CabeceraEnsayo(), c, ResultadosFrecuencia());
        std::vector<std::size_t> cortes = {0, 1, 31, 32, archivo.size() - 1};
        if (v <= 11) {
            // A test record is longer than a file block of the same version, for example 560 bytes
            // against 384 in version 7. A reader that used the file-level size for both would
            // accept this cut.
            cortes.push_back(archivo.size()); // the file-level size, inside a test record
        } else {
            // These cuts fall on the starts of header fields and of blocks A, B and C. The last
            // three are the start of the tables, the end of the first sample, and the end of all
            // three, where only the information record is missing.
            const std::size_t t = static_cast<std::size_t>(InicioTablas(v));
            for (std::size_t o :
                 {std::size_t{4}, std::size_t{12}, std::size_t{20}, std::size_t{24}, std::size_t{28},
                  std::size_t{276}, static_cast<std::size_t>(InicioBloqueC(v)), t, t + 4, t + 12})
                cortes.push_back(o);
        }
        for (std::size_t corte : cortes) {
            SCOPED_TRACE("cut at " + std::to_string(corte));
            const auto cortado = [&](const RecordBytes& r) {
                return std::vector<unsigned char>(r.bytes().begin(),
                                                  r.bytes().begin() + static_cast<long>(corte));
            };
            TConfigEns_V14 config;
            TInfoArch_V14 ia;
            TInfoEns_V14 ie;
            MemFile fa(cortado(archivo)), fe(cortado(ensayo));
            // At its full size the file block is not cut at all and would read completely, so that
            // one position is tried on the test block only.
            if (corte < archivo.size()) {
                EXPECT_EQ(LeerBloqueArchivoHistorico(fa.get(), v, config, ia), TLectura::Corta);
            }
            EXPECT_EQ(LeerBloqueEnsayoHistorico(fe.get(), v, config, ie), TLectura::Corta);
        }
        // The list above takes its last cut from the file block's size, so the test block's own
        // last byte needs a separate case.
        MemFile fe(std::vector<unsigned char>(ensayo.bytes().begin(), ensayo.bytes().end() - 1));
        TConfigEns_V14 config;
        TInfoEns_V14 ie;
        EXPECT_EQ(LeerBloqueEnsayoHistorico(fe.get(), v, config, ie), TLectura::Corta);
        TInfoCic_V13 ic;
        const RecordBytes ciclo = InfoCiclo(v, Ciclo{});
        MemFile fc(std::vector<unsigned char>(ciclo.bytes().begin(), ciclo.bytes().end() - 1));
        EXPECT_EQ(LeerInfoCicloHistorico(fc.get(), v, ic), TLectura::Corta);
    }
}

TEST(HistoricoCadena, LeavesTheRecordsAsTheyWereWhenAReadFails) {
    TConfigEns_V14 config;
    config.IntervAlmac = 42;
    TInfoEns_V14 info;
    info.NumEnsayo = 42;
    // The block holds a storage interval of 2 and a test number of 14, both different from the 42
    // set before. The missing byte lies in the test information, after the whole configuration, so
    // the reader must hold back what it has already read until everything is in.
    const RecordBytes bloque = BloqueEnsayo(13, CabeceraEnsayo(), ConfigCurva(3, 3, 20), Resultados{});
    MemFile f(std::vector<unsigned char>(bloque.bytes().begin(), bloque.bytes().end() - 1));
    EXPECT_EQ(LeerBloqueEnsayoHistorico(f.get(), 13, config, info), TLectura::Corta);
    EXPECT_EQ(config.IntervAlmac, 42);
    EXPECT_EQ(info.NumEnsayo, 42);
    MemFile g(bloque);
    // The block is whole here, and only the version is outside 4 to 14. That counts as damage, not
    // as a short read.
    EXPECT_EQ(LeerBloqueEnsayoHistorico(g.get(), 15, config, info), TLectura::Danada);
    EXPECT_EQ(LeerBloqueEnsayoHistorico(g.get(), 3, config, info), TLectura::Danada);
    EXPECT_EQ(config.IntervAlmac, 42);
}

namespace {

// One damaged value: a valid block of the given version and kind in which a single 32-bit number
// is replaced, with the result the reader must give.
struct Danio {
    const char* que;
    int version;
    char bloque; // 'a' file level, 'e' test level, 'c' cycle
    std::int32_t tipo;
    std::size_t offset; // in the block as the file holds it
    std::int32_t valor;
    TLectura esperado;
};

// Builds the valid block that fits the damage and overwrites one number in it, so nothing else can
// cause the refusal. A cycle gets one sample, which leaves 0 as the only valid velocity index.
TLectura LeerDanado(const Danio& d) {
    Ciclo ciclo;
    ciclo.muestras = 1;
    Config c = d.tipo == 1   ? ConfigEstatica(d.version)
               : d.tipo >= 2 ? ConfigCurva(d.tipo, 2, 4)
                             : ConfigFrecuencia();
    c.tipo = d.tipo;
    RecordBytes r = d.bloque == 'a'   ? BloqueArchivo(d.version, CabArchivo{}, c)
                    : d.bloque == 'e' ? BloqueEnsayo(d.version, CabeceraEnsayo(), c, ResultadosEstatica())
                                      : InfoCiclo(d.version, ciclo);
    // Offsets beyond the start of the tables hold only while the tables are empty, so such cases
    // must use kind 0 or 1; the four samples of a curve configuration would move the information
    // by 16 bytes.
    r.put<std::int32_t>(d.offset, d.valor);
    MemFile f(r);
    TConfigEns_V14 config;
    TInfoArch_V14 ia;
    TInfoEns_V14 ie;
    TInfoCic_V13 ic;
    if (d.bloque == 'a') return LeerBloqueArchivoHistorico(f.get(), d.version, config, ia);
    if (d.bloque == 'e') return LeerBloqueEnsayoHistorico(f.get(), d.version, config, ie);
    return LeerInfoCicloHistorico(f.get(), d.version, ic);
}

} // namespace

TEST(HistoricoCadena, RefusesCountsBeyondTheArraysTheyIndex) {
    constexpr TLectura D = TLectura::Danada;
    // Offsets are written as the start of a part plus the place within it: 28 + 220 is the row
    // count of block A, 276 + 72 the point count of block B, and 500 + 852 the count of table 3,
    // from 840 + 4 * 3. The largest positive count passes a sign check but needs more samples than
    // the file has, hence the short read. The final three damage counts that the kind of test or
    // the number of curves puts out of use.
    const Danio casos[] = {
        {"sweep rows above 10", 4, 'e', 0, 44, 11, D},
        {"negative sweep rows", 8, 'a', 0, 208, -1, D},
        {"cycles averaged above 10", 9, 'e', 0, 204, 11, D},
        {"pre-cycling end outside 0..2", 10, 'a', 0, 212, 3, D},
        {"register points above 6", 11, 'a', 1, 352, 7, D},
        {"static test type outside 0..3", 8, 'e', 1, 284, 4, D},
        {"measured register points above 6", 6, 'e', 1, 456, 7, D},
        {"negative number of cycles", 11, 'e', 1, 456, -1, D},
        {"negative number of tests", 5, 'a', 0, 16, -2, D},
        {"test kind outside 0..4", 5, 'a', 0, 32, 5, D},
        {"sweep rows of version 12 above 10", 12, 'e', 0, 28 + 220, 11, D},
        {"register points of version 12 above 6", 12, 'a', 1, 276 + 72, 9, D},
        {"negative table count, whatever the kind", 12, 'e', 0, 420 + 184, -1, D},
        {"sine rows of version 13 above 10", 13, 'e', 3, 500 + 8, 11, D},
        {"curves of version 14 above 4", 14, 'a', 2, 500 + 4, 5, D},
        {"sine rows of curve 0 above 10", 14, 'e', 3, 500 + 8, 11, D},
        {"negative count of table 3", 14, 'e', 0, 500 + 852, -5, D},
        {"measured register points of version 12", 12, 'e', 1, 668 + 164, 7, D},
        {"negative number of cycles of version 13", 13, 'e', 1, 748 + 32, -1, D},
        {"negative number of tests of version 14", 14, 'a', 0, 1500 + 24, -1, D},
        {"negative sample count of a cycle", 5, 'c', 0, 0, -1, D},
        {"velocity index past the samples", 13, 'c', 0, 20, 1, D},
        {"a table larger than the file is a short read", 14, 'e', 2, 500 + 840, 0x7FFFFFFF, TLectura::Corta},
        {"counts of the other kind's part are never used", 11, 'e', 0, 352, 99, TLectura::Completa},
        {"nor the sine rows of a frequency test", 13, 'e', 0, 500 + 8, 99, TLectura::Completa},
        {"nor those of a curve not in use", 14, 'e', 3, 500 + 8 + 208, 99, TLectura::Completa},
    };
    for (const Danio& d : casos) {
        SCOPED_TRACE(d.que);
        EXPECT_EQ(LeerDanado(d), d.esperado);
    }
}

// Bit 1 of the flags says that rows hold peak velocities instead of frequencies. For a sine the
// peak velocity is pi times stroke times frequency, so 2 Hz at a stroke of 20 gives about 125.7,
// and 100 at the same stroke goes back to about 1.59 Hz. A stroke of 0 must give a frequency of 0
// and no division.
TEST(ConformEnsAmortV12, ConvertsRowsBetweenFrequencyAndPeakVelocity) {
    struct Caso {
        std::uint32_t flags;
        double carrera, valor, frec, vel;
    };
    const double pi = 3.141592653589793;
    const Caso casos[] = {
        {0, 20, 2.0, 2.0, 2.0 * pi * 20}, // frequencies
        {2, 20, 100, 100 / (pi * 20), 100},
        {2, 0, 100, 0, 100}, // no stroke: no frequency
        {0, 0, 2.0, 2.0, 0},
    };
    for (const Caso& k : casos) {
        TConformEnsAmort_V12 a;
        a.Flags = k.flags;
        a.Carrera = k.carrera;
        a.setBarrido(3, k.valor);
        a.setPaso(3, k.valor);
        // Compared with a tolerance of a few last digits, because the order of the multiplications
        // may round differently from the expected value.
        EXPECT_DOUBLE_EQ(a.getFrecBarrido(3), k.frec);
        EXPECT_DOUBLE_EQ(a.getVelBarrido(3), k.vel);
        EXPECT_DOUBLE_EQ(a.getFrecPaso(3), k.frec);
        EXPECT_DOUBLE_EQ(a.getFrecBarridoCarrera(3, k.carrera), k.frec);
    }
}

namespace {

// The counterpart of EnsayoLeido for the records in use now.
struct EnsayoActual {
    TLectura r;
    TConfigEns c;
    TInfoEns i;
    std::int32_t siguiente;
};

// Fills the caller's record in place. As in LeerEnsayo, the block must be read before the marker.
void LeerEnsayoActual(int version, const RecordBytes& bloque, EnsayoActual& e) {
    MemFile f(ConMarca(bloque));
    e.r = LeerBloqueEnsayoAntiguo(f.get(), version, e.c, e.i);
    e.siguiente = Siguiente(f.get());
}

// The bytes a configuration is saved as. Comparing two of these covers everything that is written,
// the curves included, without listing fields.
std::vector<unsigned char> Imagen(const TConfigEns& c) {
    MemFile f;
    EXPECT_TRUE(c.Escribir(f.get()));
    return f.contents();
}

} // namespace

TEST(HistoricoActual, MovesTheFrequencyBlockPastTheLimitColumns) {
    EnsayoActual e;
    LeerEnsayoActual(4, BloqueEnsayo(4, CabeceraEnsayo(), ConfigFrecuencia(), ResultadosFrecuencia()), e);
    ASSERT_EQ(e.r, TLectura::Completa);
    EXPECT_EQ(e.siguiente, kMarca);
    // Version 4 knew only the rows, the cycles averaged and the tail.
    const TConformEnsAmort& a = e.c.ConformEnsAmort;
    EXPECT_EQ(e.c.TipoEnsayo, 0);
    EXPECT_EQ(e.c.UmbralDispNeg, -0.15);
    EXPECT_EQ(a.Barridos[0], 2.0);
    EXPECT_EQ(a.Pasos[1], 1.0);
    EXPECT_EQ(a.Barridos[1], 5.0);
    EXPECT_EQ(a.Barridos[2], 0.0);
    EXPECT_EQ(a.CantBarridos, 2);
    EXPECT_EQ(a.CantCiclosProm, 4);
    EXPECT_EQ(a.Flags, 0u);
    EXPECT_EQ(a.Carrera, 0);
    EXPECT_EQ(a.CarreraChequeo, 0);
    EXPECT_EQ(a.DesvMaxCarrera, 0.1);
    EXPECT_EQ(a.getFrecPreciclado(), 1.0);
    EXPECT_EQ(a.TipoPreciclado, kPrecicladoTiempo);
    EXPECT_EQ(a.TiempoPreciclado, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.LimMaxExp[i] + a.LimMinExp[i] + a.LimMaxComp[i] + a.LimMinComp[i], 0.0);
    EXPECT_EQ(e.i.CantCiclos, 7);
    EXPECT_EQ(e.i.CarreraEnsDin, 29.5);
    EXPECT_EQ(e.i.TempInicial, 0);

    EnsayoActual e14;
    // Here version 14 is converted too, unlike in the chain tests where it is the target and its
    // unused row keeps 99.0. The same block must now give 0 in that row.
    LeerEnsayoActual(14, BloqueEnsayo(14, CabeceraEnsayo(), ConfigFrecuencia(), ResultadosFrecuencia()), e14);
    ASSERT_EQ(e14.r, TLectura::Completa);
    const TConformEnsAmort& b = e14.c.ConformEnsAmort;
    EXPECT_EQ(b.Flags, 0x0Fu);
    EXPECT_EQ(b.Preciclado, 3.5);
    EXPECT_EQ(b.TipoPreciclado, 2);
    EXPECT_EQ(b.Barridos[1], 5.0);
    EXPECT_EQ(b.Barridos[2], 0.0); // not in use
    EXPECT_EQ(b.Carrera, 30);
    EXPECT_EQ(b.CarreraChequeo, 27);
    EXPECT_EQ(b.DesvMaxCarrera, 0.2);
    EXPECT_EQ(b.LimMaxExp[0], 0.0);
    EXPECT_EQ(e14.i.TempFinal, 24);
    EXPECT_EQ(e14.i.OffsetTiempo, 0.25);
    EXPECT_EQ(e14.c.ConformEnsTrav.Precarga, 20); // the static block of a frequency test: defaults
}

TEST(HistoricoActual, CarriesTheStaticBlockWithoutTheForceRate) {
    EnsayoActual e;
    LeerEnsayoActual(14, BloqueEnsayo(14, CabeceraEnsayo(), ConfigEstatica(14), ResultadosEstatica()), e);
    ASSERT_EQ(e.r, TLectura::Completa);
    const TConformEnsTrav& b = e.c.ConformEnsTrav;
    EXPECT_EQ(b.Flags, 0x2Du);
    EXPECT_EQ(b.Tipo, 2);
    EXPECT_EQ(b.VelMedicion, 0.7);
    // The block does hold 9.9, and version 14 was the last point where it was kept; the step to
    // the current record drops it.
    EXPECT_EQ(b.TasaFuerza, 0);
    EXPECT_EQ(b.PtosReg[1], 10);
    EXPECT_EQ(b.PtosReg[2], 0); // not in use
    EXPECT_EQ(b.VelRegreso, 6);
    EXPECT_EQ(b.PuntoRemocion, 30);
    EXPECT_EQ(b.NroSensorExterno, 2);
    EXPECT_EQ(b.getNombreSensorExterno(), AnsiString("Celda 7"));
    EXPECT_EQ(b.ValorHeredado, 77);
    EXPECT_EQ(e.i.ValorHeredado, 66);
    EXPECT_EQ(e.i.FuePtosReg[1], 45);
    EXPECT_EQ(e.i.PosPtosReg[2], 0);
}

TEST(HistoricoActual, GivesAVersion13CurveConfigurationOneCurveOf500Samples) {
    EnsayoActual e;
    LeerEnsayoActual(13, BloqueEnsayo(13, CabeceraEnsayo(), ConfigCurva(3, 3, 500), Resultados{}), e);
    ASSERT_EQ(e.r, TLectura::Completa);
    const TConformTrack& c = e.c.ConformTrack;
    EXPECT_EQ(c.CantColumnas, 1);
    EXPECT_EQ(c.TablasSin[0].CantFilas, 3);
    EXPECT_EQ(c.TablasSin[0].Repeticiones[2], 1);
    EXPECT_EQ(c.TablasSin[0].Frecuencias[2], 3.0);
    EXPECT_EQ(c.CantMuestras[0], 500);
    // A curve without samples tests as false, as curve 1 does below, so this must hold before
    // element 499 is touched.
    ASSERT_TRUE(e.c.Curvas[0]);
    EXPECT_EQ(e.c.Curvas[0][499], 249.5f);
    EXPECT_EQ(c.PosicionFinal, 20);
    EXPECT_EQ(c.CantMuestrasPreciclado, 40);
    EXPECT_FALSE(e.c.Curvas[1]);
    EXPECT_EQ(c.TablasSin[1].CantFilas, 1);
}

TEST(HistoricoActual, CarriesOnlyTheCurvesInUseOfVersion14) {
    Config k = ConfigCurva(2, 2, 3);
    k.c.columnas = 2;
    k.c.sin[1] = k.c.sin[0];
    k.c.sin[1].filas = 1;
    k.c.tabla[1] = {4.f, 5.f};
    k.c.tiempo[1] = 0.004;
    // Its sample is still in the block after the five of curves 0 and 1. The reader has to pass it
    // to reach the test information, yet must leave both the count and the curve empty.
    k.c.tabla[2] = {9.f}; // a curve not in use
    k.c.posFinal = 33;
    EnsayoActual e;
    LeerEnsayoActual(14, BloqueEnsayo(14, CabeceraEnsayo(), k, Resultados{}), e);
    ASSERT_EQ(e.r, TLectura::Completa);
    EXPECT_EQ(e.siguiente, kMarca);
    const TConformTrack& c = e.c.ConformTrack;
    EXPECT_EQ(c.CantColumnas, 2);
    EXPECT_EQ(c.TablasSin[0].Repeticiones[1], 4);
    EXPECT_EQ(c.TablasSin[0].Frecuencias[2], 0.0);
    EXPECT_EQ(c.TablasSin[1].CantFilas, 1);
    EXPECT_EQ(c.TiempoSampleo[1], 0.004);
    ASSERT_EQ(c.CantMuestras[1], 2);
    EXPECT_EQ(e.c.Curvas[1][1], 5.f);
    EXPECT_EQ(c.CantMuestras[2], 0);
    EXPECT_FALSE(e.c.Curvas[2]);
    EXPECT_EQ(c.PosicionFinal, 33);
}

TEST(HistoricoActual, CutsAFullCycleNameToFiftyCharactersAndClearsTheLimits) {
    Ciclo k;
    k.muestras = 10;
    k.nombre = std::string(50, 'x') + "y"; // the whole field, no terminator
    k.paso = 3;
    k.ciclosFila = 2;
    MemFile f(InfoCiclo(13, k));
    TInfoCic i;
    // A leftover value: the old record has no limits, so the reader must clear this field itself
    // and not leave what was there.
    i.LimMaxExp = 5;
    ASSERT_EQ(LeerInfoCicloAntiguo(f.get(), 13, i), TLectura::Completa);
    // A current name is always terminated: the charting library and the version-15 reader need it.
    EXPECT_EQ(i.getNombre(), AnsiString(std::string(50, 'x')));
    EXPECT_EQ(i.Nombre[50], '\0');
    EXPECT_EQ(i.NumPaso, 3);
    EXPECT_EQ(i.CiclosFila, 2);
    EXPECT_EQ(i.CantMuestras, 10);
    EXPECT_EQ(i.LimMaxExp, 0);

    // Reuses the record that still holds the version 13 name and step 3. A version 12 record has
    // neither, so the reader must write its defaults over them.
    MemFile g(InfoCiclo(12, k));
    ASSERT_EQ(LeerInfoCicloAntiguo(g.get(), 12, i), TLectura::Completa);
    EXPECT_EQ(i.getNombre(), AnsiString(""));
    EXPECT_EQ(i.NumPaso, 0);
    EXPECT_EQ(i.Carrera, 1.0);
}

// Upgrades each kind of configuration, writes it, loads it and writes it again; the two written
// images must be equal. Curve configurations join from version 12 on, the first version whose
// layout has a curve block.
TEST(HistoricoActual, AnUpgradedConfigurationIsSavedAndLoadedBackUnchanged) {
    for (int v = 4; v <= 14; ++v) {
        std::vector<Config> configs = {ConfigFrecuencia(), ConfigEstatica(v)};
        if (v >= 12) configs.push_back(ConfigCurva(3, 3, 5));
        for (const Config& k : configs) {
            SCOPED_TRACE("version " + std::to_string(v) + " kind " + std::to_string(k.tipo));
            EnsayoActual e;
            LeerEnsayoActual(v, BloqueEnsayo(v, CabeceraEnsayo(), k, ResultadosFrecuencia()), e);
            ASSERT_EQ(e.r, TLectura::Completa);
            const std::vector<unsigned char> escrita = Imagen(e.c);
            MemFile f(escrita);
            TConfigEns leida;
            ASSERT_TRUE(leida.Leer(f.get()));
            EXPECT_EQ(Imagen(leida), escrita);
        }
    }
}

TEST(HistoricoActual, LoadsTheFileBlockIntoTheCurrentRecords) {
    CabArchivo h;
    h.fecha = 44000.75;
    h.contador = 12;
    h.ensayos = 3;
    h.valida = 1;
    MemFile f(ConMarca(BloqueArchivo(7, h, ConfigEstatica(7))));
    TConfigEns config;
    TInfoArch info;
    ASSERT_EQ(LeerBloqueArchivoAntiguo(f.get(), 7, config, info), TLectura::Completa);
    EXPECT_EQ(Siguiente(f.get()), kMarca);
    EXPECT_EQ(info.Flags, 0u); // static configuration of version 7
    EXPECT_EQ(info.Fecha, 44000.75);
    EXPECT_EQ(info.ContadorEnsayos, 12);
    EXPECT_EQ(info.CantEnsayos, 3);
    EXPECT_EQ(config.TipoEnsayo, 1);
    // Follows from start mode 4 of the version 7 block, which becomes type 0.
    EXPECT_EQ(config.ConformEnsTrav.Tipo, kEnsTravFuerzaPosicion);

    // Ten bytes are far fewer than the 384 of a version 7 file block. The value set here must
    // survive, so a failed load can't leave a half-replaced configuration.
    config.IntervAlmac = 42;
    MemFile g(RecordBytes(10));
    EXPECT_EQ(LeerBloqueArchivoAntiguo(g.get(), 7, config, info), TLectura::Corta);
    EXPECT_EQ(config.IntervAlmac, 42);
}
