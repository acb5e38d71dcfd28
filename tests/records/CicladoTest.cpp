/*
 * Checks how TCiclado reads and writes a cycle record, takes sample arrays, copies itself and
 * measures its deviation from a master cycle. The record tests build bytes with kel::Cycle or
 * kel::FullCycle and pass them through a MemFile to Leer; several then compare what Escribir gives
 * back with the input or with the bare header size. The comparison tests skip the stream: Curva
 * fills both cycles through setDatos, which also finds the velocity peaks, and CompararConMaestro
 * returns the negative and positive deviations.
 */
#include "records/Ciclado.h"

#include "tests/records/EntornoKel.h"
#include "tests/records/KelFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Floats = std::vector<float>;

// Gives an empty vector for a channel that getCanal reports as null, so an absent channel can be
// compared like a present one. The length comes from Info.CantMuestras, which the channels share.
Floats Channel(const TCiclado& c, int channel) {
    const float* p = c.getCanal(channel);
    return p ? Floats(p, p + c.Info.CantMuestras) : Floats();
}

// What follows the record in the stream, to see the reader stop exactly at its end.
constexpr std::int32_t kMarker = 0x4B454C21;

// Takes the record by value: the caller's bytes stay without the marker and can still be compared
// with what Escribir writes.
RecordBytes WithMarker(RecordBytes r) {
    r.put<std::int32_t>(r.size(), kMarker);
    return r;
}

// A short read gives -1, which differs from kMarker, so a reader that ran past the record fails
// the comparison too.
std::int32_t Next(std::FILE* f) {
    std::int32_t v = 0;
    return std::fread(&v, 4, 1, f) == 1 ? v : -1;
}

} // namespace

// Channels 1 and 3 are outside the mask, so 3 x 3 floats, 36 bytes, follow the header; a reader
// that expected five channels would run into the marker.
TEST(Ciclado, ReadsTheChannelsOfTheMaskInFileOrderAndWritesTheRecordBackByteForByte) {
    kel::Cycle c;
    c.count = 3;
    c.mask = kCanalPosicion | kCanalFuerza | kCanalTiempo;
    c.channels[0] = {1, 2, 3};
    c.channels[2] = {10, 20, 30};
    c.channels[4] = {0.1f, 0.2f, 0.3f};
    c.idxMax = 2;
    c.idxMin = 1;
    c.frequency = 2.5;
    c.name = "Ciclo";
    c.step = -1;
    RecordBytes bytes = c.bytes();
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Alignment, post-rig fields and limits as stored.
    bytes.randomize(91, 5, rng).randomize(96, 8, rng).randomize(108, 44, rng);

    kel::Settings settings;
    MemFile in(WithMarker(bytes));
    TCiclado ciclo;
    ASSERT_TRUE(ciclo.Leer(in.get(), 15));
    EXPECT_EQ(Next(in.get()), kMarker);
    EXPECT_EQ(Channel(ciclo, 0), (Floats{1, 2, 3}));
    EXPECT_EQ(ciclo.getVelocidad(), nullptr);
    EXPECT_EQ(Channel(ciclo, 2), (Floats{10, 20, 30}));
    EXPECT_EQ(ciclo.getSensorExterno(), nullptr);
    EXPECT_EQ(Channel(ciclo, 4), (Floats{0.1f, 0.2f, 0.3f}));
    EXPECT_EQ(ciclo.getNombre(), "Ciclo");
    EXPECT_EQ(ciclo.getNumPaso(), -1);

    MemFile out;
    ASSERT_TRUE(ciclo.Escribir(out.get()));
    EXPECT_EQ(out.contents(), bytes.bytes());
}

// With a count of 0 the mask names channels but no bytes follow the header, hence the written size
// is kInfoCic alone.
TEST(Ciclado, ARecordWithoutSamplesHoldsNoSampleDataWhateverItsMask) {
    kel::Cycle c;
    c.count = 0;
    c.mask = kel::kAllChannels;
    kel::Settings settings;
    MemFile in(WithMarker(c.bytes()));
    TCiclado ciclo;
    ASSERT_TRUE(ciclo.Leer(in.get(), 15));
    EXPECT_EQ(Next(in.get()), kMarker);
    MemFile out;
    ASSERT_TRUE(ciclo.Escribir(out.get()));
    EXPECT_EQ(out.contents().size(), kel::kInfoCic);
}

// Starts from a good record of 8 samples and breaks one field per case. Sample indices run from 0
// to 7, so 8 is the first one past the end. The name takes 51 bytes from offset 40, and filling
// them all leaves no room for a terminator.
TEST(Ciclado, RefusesADamagedRecordAsUnknownFile) {
    struct Case {
        const char* why;
        void (*damage)(RecordBytes&);
    };
    const Case cases[] = {
        {"negative sample count", [](RecordBytes& r) { r.put<std::int32_t>(0, -1); }},
        {"more samples than the file holds", [](RecordBytes& r) { r.put<std::int32_t>(0, 1 << 28); }},
        {"largest-velocity index past the samples", [](RecordBytes& r) { r.put<std::int32_t>(16, 8); }},
        {"negative smallest-velocity index", [](RecordBytes& r) { r.put<std::int32_t>(20, -1); }},
        {"name filling its array without a terminator", [](RecordBytes& r) { r.fill(40, 51, 'x'); }},
    };
    kel::Settings settings;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        RecordBytes bytes = kel::FullCycle(8, 1).bytes();
        k.damage(bytes);
        MemFile in(bytes);
        TCiclado ciclo;
        kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(ciclo.Leer(in.get(), 15)); });
    }
}

// Truncation and a wrong version are told apart: 100 bytes end inside the header and Leer just
// returns false, while the complete record read as version 3 instead of 15 gives the unknown-file
// message.
TEST(Ciclado, AShortRecordFailsWithoutAMessageAndAnOldVersionIsUnknown) {
    kel::Settings settings;
    const RecordBytes bytes = kel::FullCycle(8, 1).bytes();
    MemFile corto(std::vector<unsigned char>(bytes.bytes().begin(), bytes.bytes().begin() + 100));
    TCiclado ciclo;
    EXPECT_FALSE(ciclo.Leer(corto.get(), 15));
    EXPECT_TRUE(vcl::testing::ShownWindows().empty());

    MemFile in(bytes);
    kel::ExpectMessage(kel::kUnknownFile, [&] { EXPECT_FALSE(ciclo.Leer(in.get(), 3)); });
}

// Peak ties go to the earlier sample: 5 stands at 1 and 3 and gives IdxVelMax 1, -3 stands at 2
// and 4 and gives IdxVelMin 2.
TEST(Ciclado, SetDatosCopiesTheChannelsAndFindsTheFirstVelocityPeaks) {
    Floats pos{0, 1, 2, 3, 4}, vel{1, 5, -3, 5, -3}, fue{9, 8, 7, 6, 5};
    TCiclado ciclo;
    ciclo.setDatos(pos.data(), vel.data(), 0.01, 5, nullptr, nullptr, fue.data());
    // Changed after the call, to show that the cycle holds its own samples.
    pos[0] = 99;
    EXPECT_EQ(Channel(ciclo, 0), (Floats{0, 1, 2, 3, 4}));
    EXPECT_EQ(ciclo.Info.Mascara, kCanalPosicion | kCanalVelocidad | kCanalFuerza);
    EXPECT_EQ(ciclo.Info.CantMuestras, 5);
    EXPECT_DOUBLE_EQ(ciclo.Info.PeriodoMuestreo, 0.01);
    EXPECT_EQ(ciclo.Info.IdxVelMax, 1);
    EXPECT_EQ(ciclo.Info.IdxVelMin, 2);

    const Floats tiempo{0, 1, 2};
    // The count 3 differs from the 5 already held, so a call that was partly applied would show.
    ciclo.setDatos(nullptr, nullptr, 1.0, 3, tiempo.data(), nullptr, nullptr);
    EXPECT_EQ(ciclo.Info.CantMuestras, 5) << "a time channel alone changes nothing";
    EXPECT_EQ(Channel(ciclo, 2), fue);

    ciclo.LiberarDatos();
    EXPECT_EQ(ciclo.Info.CantMuestras, 0);
    EXPECT_EQ(ciclo.Info.Mascara, 0u);
    for (int c = 0; c < TCiclado::kCantCanales; ++c)
        EXPECT_EQ(ciclo.getCanal(c), nullptr);
}

TEST(Ciclado, ACopyLeavesTheTimeChannelOut) {
    kel::Settings settings;
    MemFile in(kel::FullCycle(4, 3).bytes());
    TCiclado original;
    ASSERT_TRUE(original.Leer(in.get(), 15));

    TCiclado copia;
    copia.Copiar(original);
    EXPECT_EQ(copia.Info.Mascara, kel::kAllChannels & ~kCanalTiempo);
    EXPECT_EQ(copia.getTiempo(), nullptr);
    // Index 4, the time channel, is left out of the loop.
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Channel(copia, c), Channel(original, c));

    // A cycle holding only time: its copy must not announce a channel it has no samples for.
    kel::Cycle soloTiempo;
    soloTiempo.count = 2;
    soloTiempo.mask = kCanalTiempo;
    soloTiempo.channels[4] = {0, 1};
    MemFile in2(soloTiempo.bytes());
    // Both objects still hold the earlier four-sample cycle, so the checks below also need reading
    // and copying to replace old data.
    ASSERT_TRUE(original.Leer(in2.get(), 15));
    copia.Copiar(original);
    EXPECT_EQ(copia.Info.Mascara, 0u);
    MemFile out;
    ASSERT_TRUE(copia.Escribir(out.get()));
    EXPECT_EQ(out.contents().size(), kel::kInfoCic);
}

namespace {

// x becomes the velocity or the position channel and y the force. Both need the same length,
// because n is taken from x alone.
void Curva(TCiclado& c, const Floats& x, const Floats& y, bool velocidad) {
    const auto n = static_cast<std::int32_t>(x.size());
    if (velocidad)
        c.setDatos(nullptr, x.data(), 0.001, n, nullptr, nullptr, y.data());
    else
        c.setDatos(x.data(), nullptr, 0.001, n, nullptr, nullptr, y.data());
}

Floats Mas(Floats v, float d) {
    for (float& x : v)
        x += d;
    return v;
}

} // namespace

// Kind 1 compares force over position. With a span of 100, a force 5 above the master gives 5 /
// 100 = 0.05. Between master samples the master is interpolated: at 1 it is 10 and at 3 it is 30,
// so forces of 12 and 28 give +0.02 and -0.02.
TEST(CicladoComparacion, ResultsAreDeviationsAsFractionsOfTheMastersForceSpan) {
    const Floats x{0, 2, 4, 6, 8, 10};
    const Floats y{0, 20, 40, 60, 80, 100}; // span 100
    const Floats abajo{10, 8, 6, 4, 2, 0};
    struct Case {
        const char* why;
        int kind;
        Floats mx, my, x, y;
        double negative, positive;
    };
    const Case cases[] = {
        {"identical", 1, x, y, x, y, 0, 0},
        {"force 5 above", 1, x, y, x, Mas(y, 5), 0, 0.05},
        {"force 5 below", 1, x, y, x, Mas(y, -5), -0.05, 0},
        {"master running downward", 1, abajo, y, abajo, Mas(y, 3), 0, 0.03},
        {"between master samples", 1, x, y, {1, 3}, {12, 28}, -0.02, 0.02},
        {"samples before the master's start skipped", 1, x, y, {-4, -2, 1}, {500, 500, 10}, 0, 0},
        {"master of one sample", 1, {0}, {0}, x, y, 0, 0},
        {"master without force span", 1, x, Floats(6, 7.0f), x, y, 0, 0},
        {"curve test kinds are not compared", 2, x, y, x, Mas(y, 5), 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        TCiclado maestro, ciclo;
        Curva(maestro, k.mx, k.my, false);
        Curva(ciclo, k.x, k.y, false);
        const TDesviacion d = ciclo.CompararConMaestro(k.kind, maestro);
        EXPECT_NEAR(d.Negativa, k.negative, 1e-9);
        EXPECT_NEAR(d.Positiva, k.positive, 1e-9);
    }
}

// The offsets from the master are +1, -2 and +4 on the three segments. Only the extremes come out,
// 4 / 40 = 0.1 and -2 / 40 = -0.05; the +1 of the first segment stays hidden behind the +4.
TEST(CicladoComparacion, FrequencyCyclesCompareEachOfTheirThreeVelocitySegments) {
    // Velocity 0 down to -10 (index 10), up to +10 (index 30), back to 0; force 2 x velocity, span 40.
    Floats v, f, g;
    for (int i = 0; i <= 40; ++i) {
        // The same velocity occurs on two segments, for example -5 at samples 5 and 15, so
        // velocity alone does not tell the segment.
        const float vel = i <= 10 ? -float(i) : i <= 30 ? -10.0f + (i - 10) : 10.0f - (i - 30);
        v.push_back(vel);
        f.push_back(2 * vel);
        g.push_back(2 * vel + (i < 10 ? 1.0f : i < 30 ? -2.0f : 4.0f));
    }
    TCiclado maestro, ciclo;
    Curva(maestro, v, f, true);
    Curva(ciclo, v, g, true);
    // The segments meet at these two indices, so the expected deviations hold only if setDatos
    // found them.
    ASSERT_EQ(maestro.Info.IdxVelMin, 10);
    ASSERT_EQ(maestro.Info.IdxVelMax, 30);
    const TDesviacion d = ciclo.CompararConMaestro(0, maestro);
    EXPECT_NEAR(d.Positiva, 4.0 / 40, 1e-9) << "the return segment";
    EXPECT_NEAR(d.Negativa, -2.0 / 40, 1e-9) << "the rising segment";
}
