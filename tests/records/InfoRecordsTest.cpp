/*
 * Checks the in-memory layout of the record structs against byte images built by offset.
 * RecordBytes lays down the expected bytes without touching the structs, LeerDe loads such an
 * image into a record in one block, and Imagen writes a record back out the same way, so a moved
 * field or a changed size shows as a mismatch. The round trips start from random bytes, which
 * makes bytes outside the named fields count too. The defaults tests cover construction and
 * PorDefecto, and the last two cover the bounds of text fields.
 */
#include "platform/vcl/DateTime.h"
#include "records/ConformEnsTrav.h"
#include "records/InfoArch.h"
#include "records/InfoCic.h"
#include "records/InfoEns.h"
#include "records/SafeSave.h"
#include "tests/records/RecordBytes.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Holds the clock at one instant for a scope. The destructor goes back to system time even when an
// ASSERT leaves the test early, so a fixed time does not leak into later tests.
struct RelojFijo {
    explicit RelojFijo(TDateTime t) { vcl::Clock::set(t); }
    ~RelojFijo() { vcl::Clock::useSystem(); }
};

// Dumps the object as it lies in memory, sizeof r bytes including any padding, so comparisons
// cover more than the named members.
template <class R> std::vector<unsigned char> Imagen(const R& r) {
    MemFile f;
    EXPECT_TRUE(EscribirBytes(f.get(), &r, sizeof r));
    return f.contents();
}

// Reads a record from an image that is random everywhere but at the given fields, as an owner does (one
// block).
template <class R> R LeerDe(const RecordBytes& img) {
    MemFile f(img);
    R r;
    EXPECT_TRUE(LeerBytes(f.get(), &r, sizeof r));
    return r;
}

// The seed fixes the generator, so a failing image comes out the same on the next run of the same
// build.
RecordBytes Aleatoria(std::size_t n, unsigned semilla) {
    std::mt19937 rng(semilla);
    RecordBytes r;
    r.randomize(0, n, rng);
    return r;
}

// A TDateTime counts days, so .75 is 18:00. The value is exact in binary and can be compared bit
// for bit.
const TDateTime kAhora = 45000.75;

} // namespace

TEST(InfoRecords, DefaultsTakeTheDateFromTheClockAndZeroEverythingElse) {
    RelojFijo reloj(kAhora);

    // The image starts as zeros, so only the defaults other than zero are put: here the date and
    // the colour.
    RecordBytes arch(32);
    arch.put<double>(8, kAhora).put<std::uint32_t>(20, 0xFF0000);
    EXPECT_EQ(Imagen(TInfoArch()), arch.bytes());

    RecordBytes ens(280);
    ens.put<std::uint32_t>(0, 1).put<std::uint32_t>(12, 0x1FFFFFFF).put<double>(16, kAhora);
    // Both CicloDesvMax fields default to -1, since 0 would read as a cycle index.
    ens.put<std::int32_t>(48, -1).put<std::int32_t>(64, -1);
    EXPECT_EQ(Imagen(TInfoEns()), ens.bytes());

    RecordBytes cic(152);
    // A new cycle has a period and a frequency of 1.0 and no date, so the fixed clock plays no
    // part here.
    cic.put<double>(8, 1.0).put<double>(32, 1.0);
    EXPECT_EQ(Imagen(TInfoCic()), cic.bytes());
}

// PorDefecto on a used record is not the same as constructing a new one. The fields set here and
// expected back keep their old values, so code that reuses a record must set them itself.
TEST(InfoRecords, DefaultsKeepTheFieldsThatHaveNone) {
    TInfoEns e;
    e.PosPtosReg[5] = 3.5;
    e.FuePtosReg[0] = 4.5;
    e.Reservado4[2] = 9;
    e.CantCiclos = 4;
    e.PorDefecto();
    EXPECT_EQ(e.PosPtosReg[5], 3.5);
    EXPECT_EQ(e.FuePtosReg[0], 4.5);
    EXPECT_EQ(e.Reservado4[2], 9);
    EXPECT_EQ(e.CantCiclos, 0);

    TInfoCic c;
    c.Carrera = 12;
    c.IdxFila = 3;
    c.CiclosFila = 7;
    c.LimMaxComp = 5;
    c.setNombre("C1");
    c.PorDefecto();
    EXPECT_EQ(c.Carrera, 12);
    EXPECT_EQ(c.IdxFila, 3);
    EXPECT_EQ(c.CiclosFila, 7);
    EXPECT_EQ(c.LimMaxComp, 0);
    EXPECT_EQ(c.getNombre(), "");
}

TEST(InfoRecords, FileInformationFieldsLieAtTheirOffsetsAndRoundTrip) {
    // Bytes 4 to 7 are the only ones no put overwrites. They stay random, and the final comparison
    // requires them to survive.
    RecordBytes img = Aleatoria(32, 11);
    img.put<std::uint32_t>(0, 1).put<double>(8, 44000.5).put<std::int32_t>(16, 12);
    img.put<std::uint32_t>(20, 0x00C0FFEE).put<std::int32_t>(24, 10).put<std::int32_t>(28, 3);
    const TInfoArch a = LeerDe<TInfoArch>(img);
    EXPECT_EQ(a.Flags, 1u);
    EXPECT_EQ(a.Fecha, 44000.5);
    EXPECT_EQ(a.ContadorEnsayos, 12);
    EXPECT_EQ(a.Color, 0x00C0FFEEu);
    EXPECT_EQ(a.CantEnsayos, 10);
    EXPECT_EQ(a.CantEnsRechazados, 3);
    EXPECT_EQ(Imagen(a), img.bytes());
}

TEST(InfoRecords, TestInformationFieldsLieAtTheirOffsetsAndRoundTrip) {
    RecordBytes img = Aleatoria(280, 12);
    // Pairs an offset with a member pointer, so one table drives both the writing and the
    // checking.
    struct Real {
        std::size_t offset;
        double TInfoEns::*campo;
    };
    const Real reales[] = {
        {16, &TInfoEns::FechaHora},       {24, &TInfoEns::Duracion},
        {40, &TInfoEns::DesvMaxPos},      {56, &TInfoEns::DesvMaxNeg},
        {72, &TInfoEns::PosInicial},      {80, &TInfoEns::FuerzaInicial},
        {88, &TInfoEns::DistPrecarga},    {96, &TInfoEns::FuerzaPrecarga},
        {104, &TInfoEns::OffsetPosicion}, {112, &TInfoEns::OffsetFuerza},
        {120, &TInfoEns::OffsetTiempo},   {128, &TInfoEns::OffsetSensorExterno},
        {144, &TInfoEns::CarreraEnsDin},  {152, &TInfoEns::PrecargaEnsDin},
        {160, &TInfoEns::TempInicial},    {168, &TInfoEns::TempFinal},
    };
    struct Entero {
        std::size_t offset;
        std::int32_t TInfoEns::*campo;
    };
    const Entero enteros[] = {
        {4, &TInfoEns::TipoEnsayo},       {8, &TInfoEns::NumEnsayo},        {32, &TInfoEns::CantCiclos},
        {48, &TInfoEns::CicloDesvMaxPos}, {64, &TInfoEns::CicloDesvMaxNeg}, {176, &TInfoEns::ValorHeredado},
        {180, &TInfoEns::CantPtosReg},
    };
    // The increment comes before the store, so the doubles run 2.25, 3.25 up to 17.25 and the
    // integers below run -1, 1 up to 11. Distinct values reveal two swapped fields.
    double v = 1.25;
    for (const Real& r : reales)
        img.put<double>(r.offset, v += 1.0);
    std::int32_t n = -3;
    for (const Entero& e : enteros)
        img.put<std::int32_t>(e.offset, n += 2);
    img.put<std::uint32_t>(0, 0x81).put<std::uint32_t>(12, 0x123456).put<std::uint32_t>(136, 0x1);
    // Element 5 lies 5 x 8 = 40 bytes into its array. The first array spans 184 to 231, six
    // doubles, and the second ends at 272 + 8 = 280, the record size.
    img.put<double>(184 + 40, -6.5).put<double>(232, 7.5).put<double>(232 + 40, 8.5);

    const TInfoEns e = LeerDe<TInfoEns>(img);
    // Restarts the sequence so the same table order yields the same values. EXPECT_EQ evaluates
    // its arguments once, so the increment inside it is sound.
    v = 1.25;
    for (const Real& r : reales)
        EXPECT_EQ(e.*r.campo, v += 1.0) << "offset " << r.offset;
    n = -3;
    for (const Entero& en : enteros)
        EXPECT_EQ(e.*en.campo, n += 2) << "offset " << en.offset;
    EXPECT_EQ(e.Flags, 0x81u);
    EXPECT_EQ(e.Color, 0x123456u);
    EXPECT_EQ(e.FlagsEnsDin, 0x1u);
    EXPECT_EQ(e.PosPtosReg[5], -6.5);
    EXPECT_EQ(e.FuePtosReg[0], 7.5);
    EXPECT_EQ(e.FuePtosReg[5], 8.5);
    EXPECT_EQ(Imagen(e), img.bytes());
}

TEST(InfoRecords, CycleInformationFieldsLieAtTheirOffsetsAndRoundTrip) {
    RecordBytes img = Aleatoria(152, 13);
    img.put<std::int32_t>(0, 2000).put<std::uint32_t>(4, 0x17).put<double>(8, 0.001);
    img.put<std::int32_t>(16, 250).put<std::int32_t>(20, 750).put<double>(24, 3.5).put<double>(32, 2.0);
    // putText adds no terminator. Without this zero at 40 + 7 the name would run on into random
    // bytes; those from 48 to 95 stay random and must survive the round trip.
    img.putText(40, "Ciclo 1").put<std::uint8_t>(47, 0);
    img.put<double>(96, 25.0).put<std::int32_t>(104, -1).put<std::int32_t>(108, 4);
    img.put<std::int32_t>(112, 2).put<std::int32_t>(116, 6);
    img.put<double>(120, -10).put<double>(128, 10).put<double>(136, -20).put<double>(144, 20);

    const TInfoCic c = LeerDe<TInfoCic>(img);
    EXPECT_EQ(c.CantMuestras, 2000);
    // 0x17 has bits 0, 1, 2 and 4 set; bit 3, the external sensor, is left out.
    EXPECT_EQ(c.Mascara, kCanalPosicion | kCanalVelocidad | kCanalFuerza | kCanalTiempo);
    EXPECT_EQ(c.PeriodoMuestreo, 0.001);
    EXPECT_EQ(c.IdxVelMax, 250);
    EXPECT_EQ(c.IdxVelMin, 750);
    EXPECT_EQ(c.TiempoInicio, 3.5);
    EXPECT_EQ(c.Frecuencia, 2.0);
    EXPECT_EQ(c.getNombre(), "Ciclo 1");
    EXPECT_EQ(c.Carrera, 25.0);
    EXPECT_EQ(c.NumPaso, -1);
    EXPECT_EQ(c.IdxFila, 4);
    EXPECT_EQ(c.CicloFila, 2);
    EXPECT_EQ(c.CiclosFila, 6);
    EXPECT_EQ(c.LimMinExp, -10);
    EXPECT_EQ(c.LimMaxExp, 10);
    EXPECT_EQ(c.LimMinComp, -20);
    EXPECT_EQ(c.LimMaxComp, 20);
    EXPECT_EQ(Imagen(c), img.bytes());
}

TEST(InfoRecords, CycleNameIsCutTo50CharactersAndTerminated) {
    TInfoCic c;
    // Guard byte right after the 51-byte name field, which spans 40 to 90.
    c.Reservado1[0] = 0x77;
    c.setNombre(std::string(60, 'x').c_str());
    EXPECT_EQ(c.getNombre(), std::string(50, 'x').c_str());
    // Copies the dump into a RecordBytes so that single bytes can be read by offset.
    const RecordBytes img = [&] {
        RecordBytes r;
        return r.append(Imagen(c));
    }();
    EXPECT_EQ(img.get<std::uint8_t>(40 + 49), 'x');
    EXPECT_EQ(img.get<std::uint8_t>(40 + 50), 0);
    EXPECT_EQ(img.get<std::uint8_t>(91), 0x77) << "the name stays inside its field";
}

TEST(InfoRecords, TextFieldsReadFromAFileStayInsideTheirBytes) {
    RecordBytes cic(152);
    // The name field holds no zero at all, so reading must stop at its 51 bytes and not reach the
    // 'r' bytes at 91. A file can thus yield one character more than setNombre stores.
    cic.fill(40, 51, 'n').fill(91, 5, 'r');
    EXPECT_EQ(LeerDe<TInfoCic>(cic).getNombre(), std::string(51, 'n').c_str());

    RecordBytes trav(224);
    // Same check for a 50-byte field: 164 + 50 = 214, where the 'r' bytes begin.
    trav.fill(164, 50, 's').fill(214, 2, 'r');
    MemFile f(trav);
    TConformEnsTrav b;
    ASSERT_TRUE(LeerBytes(f.get(), &b, sizeof b));
    EXPECT_EQ(b.getNombreSensorExterno(), std::string(50, 's').c_str());
}
