// The sample ring and its readers, on samples written straight into the ring as a board driver writes them.

#include "machine/Maquina.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// A machine with an empty sample ring, and a writer that stands in for the board. The directory is
// declared before the machine because the machine's constructor needs its path, and so it is also
// destroyed after it.
struct Anillo {
    TempDir dir;
    TMaquina m{AnsiString(dir.file("")), 0};

    // A sample stamped with board time t (us) and, to tell it apart, the count n.
    void Poner(std::uint32_t t, std::int32_t n = 0) {
        // The slot is filled in place and becomes visible to the readers with AvanzarMuestra, so
        // all fields must be written before that call.
        TMuestraMaquina& s = m.MuestraEnEscritura();
        s.TiempoPlaca = t;
        s.PosTrav.Cuenta = n;
        s.Fuerza.Neta = n;
        // The half tells gross from net force: sample 2 has net 2.0 and gross 2.5, so a reader
        // that mixes them up is caught.
        s.Fuerza.Bruta = n + 0.5;
        m.AvanzarMuestra();
    }
    // Writes one sample for each time; its count is its index in the list, which is what the tests
    // compare.
    void Poner(const std::vector<std::uint32_t>& tiempos) {
        for (std::size_t i = 0; i < tiempos.size(); ++i)
            Poner(tiempos[i], static_cast<std::int32_t>(i));
    }
};

} // namespace

TEST(MuestraMaquina, RingHoldsAtMost4095AndAnUnreadOldestSampleIsLost) {
    Anillo a;
    // Writes counts 0 to 4095, one more than the ring can hold, so 1 to 4095 remain.
    for (int i = 0; i < 4096; ++i)
        a.Poner(0, i);
    std::vector<TMuestraMaquina> todas(5000);
    EXPECT_EQ(a.m.LeerUltimasMuestras(todas.data(), 5000), 4095);
    EXPECT_EQ(todas[0].PosTrav.Cuenta, 1) << "oldest first, sample 0 overwritten";
    EXPECT_EQ(todas[4094].PosTrav.Cuenta, 4095);
    TMuestraMaquina s{};
    ASSERT_TRUE(a.m.LeerSiguienteMuestra(&s));
    EXPECT_EQ(s.PosTrav.Cuenta, 1) << "the reader moved on to the oldest survivor";
}

TEST(MuestraMaquina, ReadersReturnOnlyWhatIsHeld) {
    Anillo a;
    TMuestraMaquina s{};
    // Four samples are asked for with room for one, which is possible here because the ring is
    // empty and nothing is copied.
    EXPECT_EQ(a.m.LeerUltimasMuestras(&s, 4), 0);
    EXPECT_FALSE(a.m.VerSiguienteMuestra(&s));
    EXPECT_FALSE(a.m.getFuerza(nullptr));
    // The -1 shows whether a failed call leaves the caller's variable alone.
    double f = -1;
    EXPECT_FALSE(a.m.getFuerza(&f));
    EXPECT_EQ(f, -1.0);
    a.Poner({10, 20, 30});
    std::vector<TMuestraMaquina> v(10);
    ASSERT_EQ(a.m.LeerUltimasMuestras(v.data(), 10), 3);
    EXPECT_EQ(v[0].PosTrav.Cuenta, 0);
    EXPECT_EQ(v[2].PosTrav.Cuenta, 2);
    double netas[2], brutas[2];
    // Two of three samples are the newest two, counts 1 and 2, so the first net force is 1.0 and
    // the last gross force 2.5. Either output may be null.
    ASSERT_EQ(a.m.LeerUltimasFuerzas(netas, nullptr, 2), 2);
    EXPECT_EQ(netas[0], 1.0);
    ASSERT_EQ(a.m.LeerUltimasFuerzas(nullptr, brutas, 2), 2);
    EXPECT_EQ(brutas[1], 2.5);
    ASSERT_TRUE(a.m.VerSiguienteMuestra(&s));
    ASSERT_TRUE(a.m.VerSiguienteMuestra(&s));
    EXPECT_EQ(s.PosTrav.Cuenta, 0) << "looking does not move the reader";
    // Marks the held samples as read without dropping them: the sequential reader finds nothing,
    // while getFuerza, which does not depend on the reader's place, still gives the newest.
    a.m.ReiniciarLectores();
    EXPECT_FALSE(a.m.LeerSiguienteMuestra(&s)) << "everything held counts as read";
    EXPECT_TRUE(a.m.getFuerza(&f));
    EXPECT_EQ(f, 2.0) << "the newest sample is still there";
}

namespace {

// Board times as a signed 32-bit count of microseconds, around the two places where it wraps.
constexpr std::uint32_t Cerca(std::uint32_t base, int d) {
    // Unsigned addition wraps modulo 2^32, so a negative d is well defined: Cerca(0, -16) is
    // 0xFFFFFFF0.
    return base + static_cast<std::uint32_t>(d);
}

struct Caso {
    std::vector<std::uint32_t> tiempos;
    std::int32_t t;
    // Whether a sample at or after t is expected, before anything has been read.
    bool hay;
    // Whether a sample at or before t is expected.
    bool lee;
    int leida;     // index of the sample read, -1 for none
    int siguiente; // index of the next unread sample, tiempos.size() for none
    const char* why;
};

std::vector<Caso> Casos() {
    const std::uint32_t cero = 0;
    const std::uint32_t medio = 0x80000000u; // where the signed value jumps from the largest to the smallest
    std::vector<Caso> c;
    // The samples straddle each base. Around 0 a plain unsigned comparison would put them in the
    // wrong order, around 0x80000000 a plain signed one would, so passing at both needs an order
    // that holds across the wrap.
    for (const std::uint32_t base : {cero, medio}) {
        const std::vector<std::uint32_t> ts = {Cerca(base, -16), Cerca(base, -8), Cerca(base, 0),
                                               Cerca(base, 8)};
        auto t = [&](int d) { return static_cast<std::int32_t>(Cerca(base, d)); };
        c.push_back({ts, t(-8), true, true, 1, 2, "between samples: the last one at or before t"});
        c.push_back({ts, t(-4), true, true, 1, 2, "t after a sample: that sample"});
        c.push_back({ts, t(8), true, true, 3, 4, "t on the newest: it is read, and both readers agree"});
        c.push_back({ts, t(20), false, true, 3, 4,
                     "t past the newest: no later sample, the newest is the last before"});
        // Nothing lies at or before t, so the read fails and must not consume anything: sample 0
        // is still the next one.
        c.push_back({ts, t(-30), true, false, -1, 0, "t before every sample held"});
    }
    return c;
}

} // namespace

TEST(MuestraMaquina, TimeAlignedReadersAgreeAcrossEitherWrapOfTheBoardTime) {
    for (const Caso& k : Casos()) {
        SCOPED_TRACE(::testing::Message() << k.why << ", first time " << k.tiempos[0]);
        Anillo a;
        a.Poner(k.tiempos);
        // Asked before the read below, which moves the reader on. With t on the newest sample,
        // that read leaves nothing unread.
        EXPECT_EQ(a.m.HayMuestraEnTiempo(k.t), k.hay);
        TMuestraMaquina s{};
        s.PosTrav.Cuenta = -1;
        EXPECT_EQ(a.m.LeerMuestraEnTiempo(&s, k.t), k.lee);
        if (k.lee) {
            EXPECT_EQ(s.PosTrav.Cuenta, k.leida);
        }
        TMuestraMaquina n{};
        // The time-aligned read consumes the samples up to the one it returns, so the sequential
        // reader goes on right after it. An index equal to the number of samples means that all
        // were consumed.
        if (k.siguiente < static_cast<int>(k.tiempos.size())) {
            ASSERT_TRUE(a.m.VerSiguienteMuestra(&n));
            EXPECT_EQ(n.PosTrav.Cuenta, k.siguiente);
        } else {
            EXPECT_FALSE(a.m.VerSiguienteMuestra(&n));
        }
    }
}

TEST(MuestraMaquina, TimeAlignedReaderFallsBackOnTheSampleReadBefore) {
    Anillo a;
    a.Poner({100, 200, 300});
    TMuestraMaquina s{};
    ASSERT_TRUE(a.m.LeerMuestraEnTiempo(&s, 150));
    EXPECT_EQ(s.PosTrav.Cuenta, 0);
    ASSERT_TRUE(a.m.LeerMuestraEnTiempo(&s, 170))
        << "none passed: the one read before is still at or before t";
    EXPECT_EQ(s.PosTrav.Cuenta, 0);
    // The sample read before has time 100, which is later than 50, so there is nothing to fall
    // back on.
    EXPECT_FALSE(a.m.LeerMuestraEnTiempo(&s, 50)) << "the one read before is after t";
    EXPECT_FALSE(a.m.LeerMuestraEnTiempo(nullptr, 300));
}

TEST(MuestraMaquina, ChannelReadersFollowTheSameTimeRules) {
    for (const Caso& k : Casos()) {
        SCOPED_TRACE(::testing::Message() << k.why << ", first time " << k.tiempos[0]);
        Anillo a;
        for (std::size_t i = 0; i < k.tiempos.size(); ++i) {
            // The value is the sample's index as a float, handed over as its raw 32 bits, so the
            // value read back names the entry that was chosen.
            const float v = static_cast<float>(i);
            std::uint32_t bits;
            std::memcpy(&bits, &v, sizeof bits);
            a.m.AgregarValorCanal(2, k.tiempos[i], bits);
        }
        EXPECT_EQ(a.m.HayValorCanalEnTiempo(2, k.t), k.hay);
        EXPECT_FALSE(a.m.HayValorCanalEnTiempo(1, k.t)) << "another channel is empty";
        TValorCanal e{};
        EXPECT_EQ(a.m.LeerValorCanalEnTiempo(2, &e, k.t), k.lee);
        if (k.lee) {
            EXPECT_EQ(e.Valor, static_cast<float>(k.leida));
        }
    }
}

TEST(MuestraMaquina, ChannelRingsStayWithinTheirFourChannels) {
    Anillo a;
    // Successive bit patterns of positive floats are successive values, so neighbouring entries
    // differ in the last bit and any rounding on the way would show.
    for (int i = 0; i < 5; ++i)
        a.m.AgregarValorCanal(0, static_cast<std::uint32_t>(i), 0x3F800000u + static_cast<std::uint32_t>(i));
    // Channels run from 0 to 3. Writes to 4 and -1 must be ignored, and channel 0 still counts
    // exactly five values afterwards.
    a.m.AgregarValorCanal(4, 0, 0);
    a.m.AgregarValorCanal(-1, 0, 0);
    float v[8] = {};
    EXPECT_EQ(a.m.LeerUltimosValoresCanal(0, nullptr, 8), 5) << "a count without values";
    ASSERT_EQ(a.m.LeerUltimosValoresCanal(0, v, 2), 2);
    EXPECT_GT(v[1], v[0]) << "oldest first";
    EXPECT_EQ(v[1], [] {
        float f;
        const std::uint32_t b = 0x3F800004u;
        std::memcpy(&f, &b, sizeof f);
        return f;
    }()) << "the 32 bits as they came";
    EXPECT_EQ(a.m.LeerUltimosValoresCanal(4, v, 8), 0);
    TValorCanal e{};
    EXPECT_FALSE(a.m.LeerValorCanalEnTiempo(4, &e, 0));
    a.m.ReiniciarLectores();
    EXPECT_FALSE(a.m.HayValorCanalEnTiempo(0, 0)) << "read";
    EXPECT_EQ(a.m.LeerUltimosValoresCanal(0, nullptr, 8), 5) << "but still held";
}
