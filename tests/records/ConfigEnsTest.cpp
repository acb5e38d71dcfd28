/*
 * Checks the test configuration record: its byte layout, the limits its reader enforces, its
 * copying, and the curves computed from it. The layout tests edit a default image at fixed
 * offsets, read it with Leer and compare fields, or write it with Escribir and compare bytes. A
 * rule running through them is that a sample count in ConformTrack must not stand beside a missing
 * table in Curvas, even after a failed read. The later tests build a table from sine rows with
 * CrearCurvaTrack and hand a table to the generator in the global GeneradorCurvaActivo through
 * CalcularCurvaTrack.
 */
#include "records/ConfigEns.h"
#include "records/GeneradorCurva.h"
#include "tests/records/RecordBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

// File offsets of the configuration image, written out here rather than taken from the structs.
constexpr std::size_t kA = 28;  // block A
constexpr std::size_t kB = 596; // block B
constexpr std::size_t kC = 820; // block C
// The fixed part ends here. The samples follow as 4-byte floats, table after table, and a table
// with count 0 takes no bytes.
constexpr std::size_t kTablas = 1820;
// A sine table takes 208 bytes: the row count at 0, ten repetitions from 4, ten frequencies from
// 48 and ten strokes from 128. Four of them end at kC + 8 + 832 = kC + 840, just where the sample
// counts begin.
constexpr std::size_t SinTabla(int k) {
    return kC + 8 + 208 * static_cast<std::size_t>(k);
}
// Four 4-byte counts, so they end at kC + 856, where the sample times start.
constexpr std::size_t CantMuestrasEn(int k) {
    return kC + 840 + 4 * static_cast<std::size_t>(k);
}

// Puts the default values at their literal offsets. The image stops at kTablas because the
// defaults hold no table samples. Other tests use it as a valid record and overwrite single
// fields.
RecordBytes ImagenPorDefecto() {
    RecordBytes r(kTablas);
    r.put<double>(4, 0.1).put<double>(12, -0.1).put<std::int32_t>(20, 1);
    r.put<double>(kA + 0, 1.0).put<double>(kA + 88, 1.0).put<std::int32_t>(kA + 504, 1);
    r.put<double>(kA + 512, 10).put<double>(kA + 520, 10).put<double>(kA + 528, 40);
    r.put<std::int32_t>(kA + 536, 3).put<std::int32_t>(kA + 540, 1);
    r.put<double>(kA + 552, 25).put<double>(kA + 560, 0.1);
    r.put<std::uint32_t>(kB, 7).put<double>(kB + 8, 1.0).put<double>(kB + 16, 10).put<double>(kB + 24, 4.0);
    r.put<double>(kB + 32, 20).put<double>(kB + 40, 50).put<double>(kB + 48, 0.5).put<double>(kB + 56, 0.5);
    r.put<double>(kB + 128, 40).put<double>(kB + 136, 4.0);
    r.put<std::int32_t>(kC + 4, 1);
    // Only the first row of a sine table has defaults: one row, one repetition, frequency 1.0 and
    // stroke 5.0.
    for (int k = 0; k < 4; ++k)
        r.put<std::int32_t>(SinTabla(k), 1)
            .put<std::int32_t>(SinTabla(k) + 4, 1)
            .put<double>(SinTabla(k) + 48, 1.0)
            .put<double>(SinTabla(k) + 128, 5.0);
    r.put<double>(kC + 952, 1.0).put<double>(kC + 960, 20).put<double>(kC + 968, 1.0);
    r.put<double>(kC + 976, 5.0).put<double>(kC + 984, 5.0);
    return r;
}

// A failed write is reported but does not stop the test; the bytes written so far are still
// returned.
std::vector<unsigned char> Escrito(const TConfigEns& c) {
    MemFile f;
    EXPECT_TRUE(c.Escribir(f.get()));
    return f.contents();
}

// The state a failed read must still guarantee.
void EsperarConteosConTabla(const TConfigEns& c) {
    // One direction only: a table beside a count of 0 passes, a count other than 0 without a table
    // fails.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(c.Curvas[i] || c.ConformTrack.CantMuestras[i] == 0) << "table " << i;
}

// Sets count and table together so that they agree. The sample time stays as it was, and
// CalcularCurvaTrack computes nothing while that is 0.
void PonerTabla(TConfigEns& c, int i, std::vector<float> valores) {
    c.ConformTrack.CantMuestras[i] = static_cast<std::int32_t>(valores.size());
    c.Curvas[i] = std::make_unique<float[]>(valores.size());
    std::copy(valores.begin(), valores.end(), c.Curvas[i].get());
}

} // namespace

TEST(ConfigEns, WritesTheDefaultsAsTheDocumentedImage) {
    const TConfigEns c;
    EXPECT_EQ(Escrito(c), ImagenPorDefecto().bytes());
}

// Two groups of fields are changed first. The test kind, the first sweep, the offset, the sample
// time and the tables must return to their defaults; the other changed fields must survive
// PorDefecto.
TEST(ConfigEns, DefaultsReleaseTablesAndKeepFieldsThatHaveNoDefault) {
    TConfigEns c;
    c.TipoEnsayo = kEnsayoEstatico;
    c.ConformEnsAmort.Barridos[0] = 3;
    c.ConformEnsAmort.LimMinComp[9] = -7.5;
    c.ConformEnsTrav.PtosReg[5] = 12.5;
    c.ConformEnsTrav.ValorHeredado = 99;
    std::memcpy(c.ConformEnsTrav.NombreSensorExterno, "Celda", 5);
    c.ConformTrack.TablasSin[2].Frecuencias[4] = 3.5;
    c.ConformTrack.Offset[1] = 2;
    PonerTabla(c, 1, {1, 2, 3});
    c.ConformTrack.TiempoSampleo[1] = 0.002;

    c.PorDefecto();

    for (const auto& curva : c.Curvas)
        EXPECT_EQ(curva, nullptr);
    // The expected image is the default one plus the surviving fields. The added terms are index
    // times 8: LimMinComp[9] lies 72 bytes into its array, PtosReg[5] 40 and Frecuencias[4] 32.
    // Comparing whole images also catches a field that was not reset.
    RecordBytes esperado = ImagenPorDefecto();
    esperado.put<double>(kA + 408 + 72, -7.5).put<double>(kB + 80 + 40, 12.5).put<std::int32_t>(kB + 216, 99);
    esperado.putText(kB + 164, "Celda").put<double>(SinTabla(2) + 48 + 32, 3.5);
    EXPECT_EQ(Escrito(c), esperado.bytes());
}

// Literal offsets are set against named fields, so a member that is moved, resized or padded
// differently shows up even when reading and writing would still agree with each other.
TEST(ConfigEns, ReadsEachFieldFromItsFileOffset) {
    RecordBytes img = ImagenPorDefecto();
    img.put<std::uint32_t>(0, 1).put<double>(4, 0.25).put<double>(12, -0.3).put<std::int32_t>(20, 7);
    img.put<std::int32_t>(24, kEnsayoFrecCarrera);
    // The six arrays of block A hold ten doubles each and start 80 bytes apart, from 8 to 408. A
    // different index is used in each, so swapped arrays or a wrong stride give a wrong value.
    img.put<double>(kA + 8 + 8, 0.5).put<double>(kA + 88 + 72, 9.5).put<double>(kA + 168 + 16, 11);
    img.put<double>(kA + 248 + 24, 12).put<double>(kA + 328 + 32, 13).put<double>(kA + 408 + 40, 14);
    img.put<std::uint32_t>(kA + 488, 0xB).put<double>(kA + 496, 0.75).put<std::int32_t>(kA + 504, 2);
    img.put<std::int32_t>(kA + 536, 10).put<std::int32_t>(kA + 540, 10).put<double>(kA + 544, 80);
    img.put<std::int32_t>(kB + 4, 2).put<double>(kB + 64, 3.25).put<std::int32_t>(kB + 72, 6);
    img.put<double>(kB + 80 + 40, 66).put<double>(kB + 152, 15.5).put<std::int32_t>(kB + 160, 3);
    img.putText(kB + 164, "Celda 1").put<std::int32_t>(kB + 216, -4);
    img.put<std::uint32_t>(kC, 5).put<std::int32_t>(kC + 4, 4);
    // Repeticiones[3] lies 4 + 3 x 4 bytes into its table and Frecuencias[9] 48 + 9 x 8.
    img.put<std::int32_t>(SinTabla(2) + 4 + 12, 8).put<double>(SinTabla(3) + 48 + 72, 4.5);
    img.put<double>(SinTabla(1) + 128 + 8, 7.5);
    // Table 1 is empty, so the samples of table 2 must follow those of table 0 directly. In all 2
    // + 0 + 3 + 1 = 6 floats take 24 bytes, and the extra byte sits at kTablas + 24.
    const std::int32_t cuentas[4] = {2, 0, 3, 1};
    for (int k = 0; k < 4; ++k)
        img.put<std::int32_t>(CantMuestrasEn(k), cuentas[k]);
    img.put<double>(kC + 856 + 24, 0.004).put<double>(kC + 888 + 8, -1.5).put<double>(kC + 920 + 16, 0.3);
    img.put<double>(kC + 952, 2.5).put<double>(kC + 960, 30).put<double>(kC + 968, 1.5);
    img.put<double>(kC + 976, 6.5).put<double>(kC + 984, 8).put<std::int32_t>(kC + 992, 17);
    img.put<float>(kTablas, 0.5f).put<float>(kTablas + 4, 1.5f);       // table 0
    img.put<float>(kTablas + 8, 2.5f).put<float>(kTablas + 12, 3.5f);  // table 2
    img.put<float>(kTablas + 16, 4.5f).put<float>(kTablas + 20, 5.5f); // table 2, then table 3
    img.put<std::uint8_t>(kTablas + 24, 0xAB);                         // what follows the record

    MemFile f(img);
    TConfigEns c;
    ASSERT_TRUE(c.Leer(f.get()));
    EXPECT_EQ(std::fgetc(f.get()), 0xAB) << "the reader must stop right after the last table";

    EXPECT_EQ(c.Flags, 1u);
    EXPECT_EQ(c.UmbralDispPos, 0.25);
    EXPECT_EQ(c.UmbralDispNeg, -0.3);
    EXPECT_EQ(c.IntervAlmac, 7);
    EXPECT_EQ(c.TipoEnsayo, kEnsayoFrecCarrera);

    const TConformEnsAmort& a = c.ConformEnsAmort;
    EXPECT_EQ(a.Pasos[1], 0.5);
    EXPECT_EQ(a.Barridos[9], 9.5);
    EXPECT_EQ(a.LimMaxExp[2], 11);
    EXPECT_EQ(a.LimMinExp[3], 12);
    EXPECT_EQ(a.LimMaxComp[4], 13);
    EXPECT_EQ(a.LimMinComp[5], 14);
    EXPECT_EQ(a.Flags, 0xBu);
    EXPECT_EQ(a.FrecCerado, 0.75);
    EXPECT_EQ(a.TipoPreciclado, 2);
    EXPECT_EQ(a.CantCiclosProm, 10);
    EXPECT_EQ(a.CantBarridos, 10);
    EXPECT_EQ(a.Carrera, 80);

    const TConformEnsTrav& b = c.ConformEnsTrav;
    EXPECT_EQ(b.Flags, 7u);
    EXPECT_EQ(b.Tipo, 2);
    EXPECT_EQ(b.TasaFuerza, 3.25);
    EXPECT_EQ(b.CantPtosReg, 6);
    EXPECT_EQ(b.PtosReg[5], 66);
    EXPECT_EQ(b.PuntoRemocion, 15.5);
    EXPECT_EQ(b.NroSensorExterno, 3);
    EXPECT_EQ(b.getNombreSensorExterno(), "Celda 1");
    EXPECT_EQ(b.ValorHeredado, -4);

    const TConformTrack& t = c.ConformTrack;
    EXPECT_EQ(t.Flags, 5u);
    EXPECT_EQ(t.CantColumnas, 4);
    EXPECT_EQ(t.TablasSin[2].Repeticiones[3], 8);
    EXPECT_EQ(t.TablasSin[3].Frecuencias[9], 4.5);
    EXPECT_EQ(t.TablasSin[1].Carreras[1], 7.5);
    EXPECT_EQ(t.TiempoSampleo[3], 0.004);
    EXPECT_EQ(t.Offset[1], -1.5);
    EXPECT_EQ(t.FactorCompensacion[2], 0.3);
    EXPECT_EQ(t.VelPosicionamiento, 2.5);
    EXPECT_EQ(t.PosicionFinal, 30);
    EXPECT_EQ(t.FrecPreciclado, 1.5);
    EXPECT_EQ(t.CarreraPreciclado, 6.5);
    EXPECT_EQ(t.TiempoPreciclado, 8);
    EXPECT_EQ(t.CantMuestrasPreciclado, 17);

    // Stops the test before the lines below would index a missing table.
    ASSERT_TRUE(c.Curvas[0] && c.Curvas[2] && c.Curvas[3]);
    EXPECT_EQ(c.Curvas[1], nullptr);
    EXPECT_EQ(c.Curvas[0][1], 1.5f);
    EXPECT_EQ(c.Curvas[2][0], 2.5f);
    EXPECT_EQ(c.Curvas[2][2], 4.5f);
    EXPECT_EQ(c.Curvas[3][0], 5.5f);
}

// Random bytes also land in padding and reserved fields, and a random double may be NaN. Comparing
// the written bytes rather than values covers both.
TEST(ConfigEns, RoundTripsARecordByteForByteReservedBytesIncluded) {
    for (const unsigned semilla : {1u, 2u, 3u}) {
        std::mt19937 rng(semilla);
        RecordBytes img;
        img.randomize(0, kTablas, rng);
        // Counts and kinds the reader checks get values it accepts; every other byte stays random.
        auto en = [&](int lo, int hi) { return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng); };
        // The last of the five test kinds is 4. Left random, this field would nearly always be
        // refused by Leer.
        img.put<std::int32_t>(24, en(0, 4));
        img.put<std::int32_t>(kA + 504, en(0, 2)).put<std::int32_t>(kA + 536, en(1, 10));
        img.put<std::int32_t>(kA + 540, en(1, 10));
        img.put<std::int32_t>(kB + 4, en(0, 3)).put<std::int32_t>(kB + 72, en(0, 6));
        img.put<std::int32_t>(kC + 4, en(1, 4));
        for (int k = 0; k < 4; ++k)
            img.put<std::int32_t>(SinTabla(k), en(1, 10));
        std::size_t floats = 0;
        for (int k = 0; k < 4; ++k) {
            // About half of the tables stay empty, which mixes present and absent tables in one
            // record.
            const std::int32_t n = en(0, 1) ? en(1, 40) : 0;
            img.put<std::int32_t>(CantMuestrasEn(k), n);
            floats += static_cast<std::size_t>(n);
        }
        // Comes after the counts, since their sum decides how many sample bytes the record needs.
        img.randomize(kTablas, 4 * floats, rng);

        MemFile f(img);
        TConfigEns c;
        ASSERT_TRUE(c.Leer(f.get())) << "seed " << semilla;
        EXPECT_EQ(Escrito(c), img.bytes()) << "seed " << semilla;
    }
}

// A case changes a single number in the default image, mostly at the last accepted value and at
// the first one refused. The limits are array sizes or numbers of kinds, so a value past them
// would index beyond what exists.
TEST(ConfigEns, RefusesCountsAndKindsOutsideWhatTheyIndex) {
    struct Caso {
        const char* por;
        std::size_t offset;
        std::int32_t valor;
        bool acepta;
    };
    const Caso casos[] = {
        {"last test kind", 24, 4, true},
        {"test kind past the five", 24, 5, false},
        {"negative test kind", 24, -1, false},
        {"ten sweep rows", kA + 540, 10, true},
        {"sweep rows past the ten", kA + 540, 11, false},
        {"averaged cycles past ten", kA + 536, 11, false},
        {"last pre-cycling end", kA + 504, 2, true},
        {"pre-cycling end past the three", kA + 504, 3, false},
        {"negative pre-cycling end", kA + 504, -1, false},
        {"six register points", kB + 72, 6, true},
        {"register points past six", kB + 72, 7, false},
        {"last static type", kB + 4, 3, true},
        {"static type past the four", kB + 4, 4, false},
        {"negative static type", kB + 4, -1, false},
        {"four curves", kC + 4, 4, true},
        {"curves past four", kC + 4, 5, false},
        {"sine rows past ten in the last table", SinTabla(3), 11, false},
        {"negative table count", CantMuestrasEn(0), -1, false},
        {"a table that fills the rest of the file", CantMuestrasEn(2), 2, true},
        {"a table longer than the rest of the file", CantMuestrasEn(2), 3, false},
        {"a count no heap could hold", CantMuestrasEn(3), std::numeric_limits<std::int32_t>::max(), false},
    };
    for (const Caso& caso : casos) {
        RecordBytes img = ImagenPorDefecto();
        img.put<std::int32_t>(caso.offset, caso.valor);
        // A count of 2 uses these 8 bytes up and is accepted, while 3 would need 12. The largest
        // count asks for about 8.6 GB and must give false, not an exception. Cases with no samples
        // leave the 8 bytes unread, which is no error.
        img.fill(kTablas, 8, 0x11); // room for two samples
        MemFile f(img);
        TConfigEns c;
        EXPECT_EQ(c.Leer(f.get()), caso.acepta) << caso.por;
        // Holds after a refusal as well as after a successful read.
        EsperarConteosConTabla(c);
    }
}

// Tables 0 and 1 ask for 1 and 2 samples, 12 bytes in all, so even the longest cut below lacks one
// byte.
TEST(ConfigEns, ShortReadFailsWithoutLeavingACountBesideAMissingTable) {
    RecordBytes img = ImagenPorDefecto();
    img.put<std::int32_t>(CantMuestrasEn(0), 1).put<std::int32_t>(CantMuestrasEn(1), 2);
    img.fill(kTablas, 12, 0x22);
    // The cuts fall on an empty file, inside the first field, one byte before block A, at the
    // start of block B, one byte before the fixed part ends, and inside table 1 after table 0 was
    // read whole (4 + 7 of 12 bytes).
    for (const std::size_t largo :
         {std::size_t{0}, std::size_t{3}, std::size_t{27}, kB, kTablas - 1, kTablas + 4 + 7}) {
        std::vector<unsigned char> corto(img.bytes().begin(), img.bytes().begin() + largo);
        MemFile f(corto);
        TConfigEns c;
        EXPECT_FALSE(c.Leer(f.get())) << largo << " bytes";
        EsperarConteosConTabla(c);
    }
}

// The image read here has no samples, so the old tables 0 and 3 must go; kept, they would stand
// beside counts of 0.
TEST(ConfigEns, ReadReplacesTheTablesItHeld) {
    TConfigEns c;
    PonerTabla(c, 0, {9, 9, 9});
    PonerTabla(c, 3, {9});
    MemFile f(ImagenPorDefecto());
    ASSERT_TRUE(c.Leer(f.get()));
    for (const auto& curva : c.Curvas)
        EXPECT_EQ(curva, nullptr);
    EXPECT_EQ(Escrito(c), ImagenPorDefecto().bytes());
}

// No table is set, so 4 samples are claimed where none exist, and -1 is no count at all. The file
// must stay empty, which means the check comes before the first byte is written.
TEST(ConfigEns, RefusesToWriteACountThatDoesNotMatchItsTable) {
    for (const std::int32_t cuenta : {4, -1}) {
        TConfigEns c;
        c.ConformTrack.CantMuestras[2] = cuenta;
        MemFile f;
        EXPECT_FALSE(c.Escribir(f.get())) << cuenta;
        EXPECT_TRUE(f.contents().empty()) << "nothing of a refused record is written";
    }
}

TEST(ConfigEns, CopyIsDeepAndReplacesEveryTable) {
    TConfigEns origen;
    origen.TipoEnsayo = kEnsayoCurvaPers;
    origen.ConformTrack.CantColumnas = 2;
    origen.ConformEnsTrav.Reservado3[1] = 0x5A;
    PonerTabla(origen, 0, {1, 2, 3});
    PonerTabla(origen, 1, {4});

    // The target starts with a table 1 of another length and a table 2 that the source lacks, so
    // both replacing and releasing are exercised.
    TConfigEns copia;
    PonerTabla(copia, 1, {7, 7});
    PonerTabla(copia, 2, {8, 8, 8});
    ASSERT_TRUE(copia.Copiar(origen));
    // Changing the source after the copy shows whether the two share memory.
    origen.Curvas[0][0] = 100;

    EXPECT_EQ(copia.Curvas[0][0], 1);
    EXPECT_EQ(copia.Curvas[1][0], 4);
    EXPECT_EQ(copia.Curvas[2], nullptr) << "a table the source lacks is released";

    // Put back so that the two written images can be compared; they also cover the reserved byte
    // set above.
    origen.Curvas[0][0] = 1;
    EXPECT_EQ(Escrito(copia), Escrito(origen));

    origen.ConformTrack.CantMuestras[3] = 5; // a count without its table
    ASSERT_TRUE(copia.Copiar(origen));
    EXPECT_EQ(copia.ConformTrack.CantMuestras[3], 0) << "no count beside a missing table";
}

// Tables built from sine rows

namespace {

// Fills row 0 of table 0 and makes it the only row. Pre-cycling settings keep what the
// configuration holds.
void UnaFila(TConfigEns& c, double frecuencia, std::int32_t ciclos, double carrera = 5.0) {
    TTablaSin& t = c.ConformTrack.TablasSin[0];
    t.CantFilas = 1;
    t.Frecuencias[0] = frecuencia;
    t.Repeticiones[0] = ciclos;
    t.Carreras[0] = carrera;
}

} // namespace

TEST(CrearCurvaTrack, OneRowOfTwoCyclesAt1HzHolds2001SamplesWithinTheStroke) {
    TConfigEns c;
    UnaFila(c, 1.0, 2);
    ASSERT_TRUE(c.CrearCurvaTrack(0));

    const TConformTrack& t = c.ConformTrack;
    // Time is summed sample by sample, so each 1 s period ends a hair short and takes one sample more.
    ASSERT_EQ(t.CantMuestras[0], 2001);
    EXPECT_EQ(t.TiempoSampleo[0], 0.001);
    EXPECT_EQ(t.CantMuestrasPreciclado, 0);
    const float* s = c.Curvas[0].get();
    EXPECT_EQ(s[0], 0.0f);
    // The curve rises from 0 to half the stroke at a quarter period and the full stroke at half a
    // period: at 1 Hz and 0.001 s these are samples 250 and 500. Sample 1501 is the same peak in
    // the second cycle.
    EXPECT_NEAR(s[250], 2.5, 1e-4);
    EXPECT_NEAR(s[500], 5.0, 1e-6);
    EXPECT_NEAR(s[1501], 5.0, 1e-4);
    // No tolerance here: rounding must not push a sample below 0 or above the stroke.
    for (int k = 0; k < 2001; ++k) {
        ASSERT_GE(s[k], 0.0f) << k;
        ASSERT_LE(s[k], 5.0f) << k;
    }
}

// Pre-cycling has its own frequency and stroke and goes into the same table, ahead of the rows.
// CantMuestrasPreciclado therefore doubles as the index of the first row sample.
TEST(CrearCurvaTrack, PreCyclingEmitsWholePeriodsBeforeTheRows) {
    TConfigEns c;
    UnaFila(c, 2.0, 1, 3.0);
    TConformTrack& t = c.ConformTrack;
    t.Flags = kTrackPreciclado;
    t.FrecPreciclado = 1.0;
    t.CarreraPreciclado = 8.0;
    t.TiempoPreciclado = 1.5;
    ASSERT_TRUE(c.CrearCurvaTrack(0));

    // The second period starts before 1.5 s and is finished: the same two periods as a 1 Hz row of two.
    ASSERT_EQ(t.CantMuestrasPreciclado, 2001);
    const float* s = c.Curvas[0].get();
    EXPECT_NEAR(s[500], 8.0, 1e-4) << "pre-cycling stroke";
    const int inicioFila = t.CantMuestrasPreciclado;
    // One cycle at 2 Hz lasts 0.5 s, about 500 samples. The margin of 10 leaves room for the
    // rounding of the summed time.
    EXPECT_GT(t.CantMuestras[0], inicioFila + 490);
    EXPECT_LT(t.CantMuestras[0], inicioFila + 510);
    EXPECT_NEAR(s[inicioFila], 0.0, 1e-3) << "the row starts where the pre-cycling ended";
    EXPECT_NEAR(s[inicioFila + 250], 3.0, 2e-2) << "row stroke at the row's half period";
}

TEST(CrearCurvaTrack, RowsJoinWithoutAJumpAndEmptyRowsAddNothing) {
    TConfigEns c;
    UnaFila(c, 1.0, 1);
    TTablaSin& t = c.ConformTrack.TablasSin[0];
    t.CantFilas = 3;
    // A frequency of 0 is acceptable only because the row has no cycles; the refusal test below
    // gives the same frequency to a row with one cycle.
    t.Frecuencias[1] = 0.0; // unused: the row has no cycles
    t.Repeticiones[1] = 0;
    t.Frecuencias[2] = 4.0;
    t.Repeticiones[2] = 2;
    t.Carreras[2] = 2.0;
    ASSERT_TRUE(c.CrearCurvaTrack(0));

    const std::int32_t n = c.ConformTrack.CantMuestras[0];
    // One cycle at 1 Hz gives about 1000 samples and two at 4 Hz about 500, so the empty row
    // between them must add nothing.
    EXPECT_GT(n, 1000 + 490);
    EXPECT_LT(n, 1000 + 510);
    const float* s = c.Curvas[0].get();
    // The steepest step of such a curve is pi x frequency x stroke x sample time: 0.016 for the
    // first row and 0.025 for the last. A jump where rows meet would exceed 0.05.
    for (int k = 1; k < n; ++k)
        ASSERT_LT(std::fabs(s[k] - s[k - 1]), 0.05f) << k;
}

// Builds a good table, spoils one setting and builds again. The second call must return false and
// leave table, counts and flags untouched, so the checks have to come before anything is replaced.
TEST(CrearCurvaTrack, RefusesCurvesThatWouldNeverEndOrOverflowAndKeepsTheOldTable) {
    struct Caso {
        const char* por;
        void (*estropear)(TConformTrack&);
    };
    const Caso casos[] = {
        {"row frequency 0", [](TConformTrack& t) { t.TablasSin[0].Frecuencias[0] = 0; }},
        {"negative row frequency", [](TConformTrack& t) { t.TablasSin[0].Frecuencias[0] = -1; }},
        {"row frequency NaN",
         [](TConformTrack& t) { t.TablasSin[0].Frecuencias[0] = std::numeric_limits<double>::quiet_NaN(); }},
        {"pre-cycling frequency 0",
         [](TConformTrack& t) {
             t.Flags |= kTrackPreciclado;
             t.FrecPreciclado = 0;
         }},
        {"infinite pre-cycling frequency",
         [](TConformTrack& t) {
             t.Flags |= kTrackPreciclado;
             t.FrecPreciclado = std::numeric_limits<double>::infinity();
         }},
        {"more pre-cycling periods than a count holds",
         [](TConformTrack& t) {
             t.Flags |= kTrackPreciclado;
             // With the default pre-cycling time of 5 s this makes 5e15 periods, far above what a
             // 32-bit count holds.
             t.FrecPreciclado = 1e15;
         }},
        {"a row longer than 2^31 samples", [](TConformTrack& t) { t.TablasSin[0].Frecuencias[0] = 1e-7; }},
        {"pre-cycling longer than 2^31 samples",
         [](TConformTrack& t) {
             t.Flags |= kTrackPreciclado;
             // 1e8 s at 0.001 s per sample would be 1e11 samples.
             t.TiempoPreciclado = 1e8;
         }},
        {"a pre-cycling period longer than 2^31 samples",
         [](TConformTrack& t) {
             t.Flags |= kTrackPreciclado;
             // The pre-cycling time is still short, but a period once started is finished, and
             // this one lasts 1e7 s or 1e10 samples.
             t.FrecPreciclado = 1e-7;
         }},
        {"sine rows past ten", [](TConformTrack& t) { t.TablasSin[0].CantFilas = 11; }},
    };
    for (const Caso& caso : casos) {
        TConfigEns c;
        UnaFila(c, 1.0, 1);
        ASSERT_TRUE(c.CrearCurvaTrack(0));
        // The address is compared later, so a rebuilt table with equal samples would not pass for
        // the old one.
        const float* antes = c.Curvas[0].get();
        const TConformTrack previo = c.ConformTrack;
        caso.estropear(c.ConformTrack);
        // Taken after the damage, because some cases set the pre-cycling flag themselves.
        const std::uint32_t flags = c.ConformTrack.Flags;

        EXPECT_FALSE(c.CrearCurvaTrack(0)) << caso.por;
        EXPECT_EQ(c.Curvas[0].get(), antes) << caso.por;
        EXPECT_EQ(c.ConformTrack.CantMuestras[0], previo.CantMuestras[0]) << caso.por;
        EXPECT_EQ(c.ConformTrack.CantMuestrasPreciclado, previo.CantMuestrasPreciclado) << caso.por;
        EXPECT_EQ(c.ConformTrack.Flags, flags) << caso.por;
    }
    // A fresh configuration with usable defaults, so the curve index is the only reason to refuse.
    TConfigEns c;
    EXPECT_FALSE(c.CrearCurvaTrack(4)) << "curve index past the four";
    EXPECT_FALSE(c.CrearCurvaTrack(-1));
}

// Command curves

namespace {

// Stands in for a machine's curve generator. It records what CalcularCurvaTrack passes in and
// answers with samples 100, 101, 102 and so on, which cannot be mistaken for the table's own
// values.
class GeneradorDePrueba : public TGeneradorCurva {
public:
    // Above 0 it is the number of samples to produce; 0 or less is returned as it is, without a
    // curve.
    std::int32_t respuesta = 3;
    int llamadas = 0;
    std::vector<float> posiciones;
    double dt = 0;
    double factor = 0;

    std::int32_t GenerarCurvaComando(std::unique_ptr<float[]>& out, const float* p, std::int32_t n,
                                     double dt_, double factor_) override {
        ++llamadas;
        // Copied, so that the test can look at the positions after the call has ended.
        posiciones.assign(p, p + n);
        dt = dt_;
        factor = factor_;
        if (respuesta <= 0) return respuesta;
        out = std::make_unique<float[]>(static_cast<std::size_t>(respuesta));
        for (int i = 0; i < respuesta; ++i)
            out[i] = 100.0f + static_cast<float>(i);
        return respuesta;
    }
};

// Makes the generator active for the life of the object. The destructor clears the global pointer,
// even when a failed ASSERT leaves the test early; otherwise it would point to a dead object in
// the next test.
struct GeneradorInstalado {
    GeneradorDePrueba g;
    GeneradorInstalado() { GeneradorCurvaActivo = &g; }
    ~GeneradorInstalado() { GeneradorCurvaActivo = nullptr; }
};

// Uses curve 1 rather than 0, with an offset, a sample time and a factor that differ from one
// another, so a mixed-up index or argument shows.
void ConCurva(TConfigEns& c) {
    PonerTabla(c, 1, {1.0f, 2.0f, 4.0f});
    c.ConformTrack.TiempoSampleo[1] = 0.004;
    c.ConformTrack.Offset[1] = 0.5;
    c.ConformTrack.FactorCompensacion[1] = 0.25;
}

} // namespace

// The offset 0.5 is added on the way to the generator: 1, 2, 4 arrive as 1.5, 2.5, 4.5. The table
// keeps its values, so a second call does not add the offset twice.
TEST(CalcularCurvaTrack, HandsTheOffsetCurveToTheActiveMachineAndReturnsItsCurve) {
    GeneradorInstalado instalado;
    TConfigEns c;
    ConCurva(c);
    std::unique_ptr<float[]> curva;
    EXPECT_EQ(c.CalcularCurvaTrack(1, &curva), 3);

    EXPECT_EQ(instalado.g.posiciones, (std::vector<float>{1.5f, 2.5f, 4.5f}));
    EXPECT_EQ(instalado.g.dt, 0.004);
    EXPECT_EQ(instalado.g.factor, 0.25);
    ASSERT_TRUE(curva);
    EXPECT_EQ(curva[2], 102.0f);
    EXPECT_EQ(c.Curvas[1][0], 1.0f) << "the table itself is not offset";
    EXPECT_EQ(c.CalcularCurvaTrack(1), 3) << "without a place for it the curve is released";
}

// Nothing to compute is reported as 0, unlike a refusal, which is negative. The NaN case matters
// because a test for a time of 0 or less is false for NaN and would let it through.
TEST(CalcularCurvaTrack, ComputesNothingWithoutTableSamplesOrSampleTime) {
    struct Caso {
        const char* por;
        void (*quitar)(TConfigEns&);
        int curva;
    };
    const Caso casos[] = {
        {"no table", [](TConfigEns& c) { c.Curvas[1].reset(); }, 1},
        {"no samples", [](TConfigEns& c) { c.ConformTrack.CantMuestras[1] = 0; }, 1},
        {"sample time 0", [](TConfigEns& c) { c.ConformTrack.TiempoSampleo[1] = 0; }, 1},
        {"negative sample time", [](TConfigEns& c) { c.ConformTrack.TiempoSampleo[1] = -0.001; }, 1},
        {"sample time NaN",
         [](TConfigEns& c) { c.ConformTrack.TiempoSampleo[1] = std::numeric_limits<double>::quiet_NaN(); },
         1},
        {"curve index past the four", [](TConfigEns&) {}, 4},
    };
    for (const Caso& caso : casos) {
        GeneradorInstalado instalado;
        TConfigEns c;
        ConCurva(c);
        caso.quitar(c);
        // Starts out filled, so the check below shows that an old curve is cleared and not left
        // beside a result of 0.
        std::unique_ptr<float[]> curva = std::make_unique<float[]>(1);
        EXPECT_EQ(c.CalcularCurvaTrack(caso.curva, &curva), 0) << caso.por;
        EXPECT_FALSE(curva) << caso.por;
        EXPECT_EQ(instalado.g.llamadas, 0) << caso.por;
    }
}

// The generator's -1 must come back unchanged and leave no curve behind.
TEST(CalcularCurvaTrack, PassesOnARefusalAndRefusesWithoutAMachine) {
    {
        // Lives only in this inner block, so that no generator is active for the second half of
        // the test.
        GeneradorInstalado instalado;
        instalado.g.respuesta = -1;
        std::unique_ptr<float[]> curva;
        TConfigEns c;
        ConCurva(c);
        EXPECT_EQ(c.CalcularCurvaTrack(1, &curva), -1);
        EXPECT_FALSE(curva);
    }
    ASSERT_EQ(GeneradorCurvaActivo, nullptr);
    TConfigEns c;
    // The curve itself is complete, so the negative result can only come from the missing
    // generator.
    ConCurva(c);
    EXPECT_LT(c.CalcularCurvaTrack(1), 0);
}
