/*
 * Checks three sets of filter taps and the TFiltro class that applies them. The taps are tested as
 * stored numbers and by their frequency response; the filter is tested one sample at a time and
 * then over whole vectors, where its delay is removed from the output. TFiltro keeps earlier
 * samples between calls to Filtrar until Reiniciar clears them, whereas FiltrarVector must give
 * the same result whatever was pushed before.
 */
#include "records/Filtro.h"
#include "records/CoeficientesFiltro.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace {

struct Juego {
    const char* nombre;
    std::vector<double> h;
    // Delay in samples of a symmetric set, (taps - 1) / 2: 33, 129 and 41 taps give 16, 64 and 20.
    std::int32_t retardo;
};

std::vector<Juego> LosTresJuegos() {
    const auto& a = CoeficientesFiltroA();
    const auto& b = CoeficientesFiltroB();
    const auto& c = CoeficientesFiltroC();
    return {
        {"A", {a.begin(), a.end()}, 16}, {"B", {b.begin(), b.end()}, 64}, {"C", {c.begin(), c.end()}, 20}};
}

// Gain in dB of the taps at a frequency given as a fraction of the sample rate.
double GananciaDb(const std::vector<double>& h, double f) {
    // Evaluates the transfer function directly as the sum of h[k] times e^(-2 pi i f k). At f = 0
    // this is the plain sum of the taps, so unit gain there means a sum of 1.
    std::complex<double> s;
    for (std::size_t k = 0; k < h.size(); ++k)
        s += h[k] * std::polar(1.0, -2.0 * std::numbers::pi * f * k);
    // Half amplitude is 20 log10(0.5), about -6.02 dB. A gain of exactly zero gives minus
    // infinity, which the -400 dB floor of the stop bands would reject.
    return 20.0 * std::log10(std::abs(s));
}

double Suma(const std::vector<double>& h) {
    double s = 0.0;
    for (double v : h)
        s += v;
    return s;
}

} // namespace

TEST(CoeficientesFiltro, SetsHaveTheirStoredCentreFirstTapAndSum) {
    struct Caso {
        const char* juego;
        std::size_t taps;
        double centro, primero, suma;
    };
    const Caso casos[] = {
        {"A", 33, 0.299185, 0.000932948, 0.999999892},
        {"B", 129, 0.04993549, -0.0002335706, 0.99999996262},
        {"C", 41, 0.1242985, -6.191512e-06, 1.000000141016},
    };
    const auto juegos = LosTresJuegos();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& h = juegos[i].h;
        const Caso& c = casos[i];
        SCOPED_TRACE(c.juego);
        // Fatal, because the indexing below relies on this size.
        ASSERT_EQ(h.size(), c.taps);
        // Rounded to 7 significant digits, a tap must be the very double its decimal literal gives.
        EXPECT_EQ(h[(c.taps - 1) / 2], c.centro);
        EXPECT_EQ(h[0], c.primero);
        // The tolerance covers only rounding in the additions. The stored taps do not sum to
        // exactly 1: set A misses it by about 1e-7, far more than is allowed here.
        EXPECT_NEAR(Suma(h), c.suma, 1e-13);
        // Exact symmetry gives every frequency the same delay, which is what lets FiltrarVector
        // realign its output by a whole number of samples.
        for (std::size_t k = 0; k < c.taps; ++k)
            ASSERT_EQ(h[k], h[c.taps - 1 - k]) << "tap " << k;
    }
}

TEST(CoeficientesFiltro, SetsAreLowPassWithTheirCutOff) {
    struct Caso {
        std::size_t juego;
        // Equal ends test a single frequency; otherwise the band is sampled in steps of 0.001, up
        // to 0.5, half the sample rate.
        double desde, hasta; // band, fraction of the sample rate
        double minDb, maxDb;
        const char* porque;
    };
    const Caso casos[] = {
        {0, 0.0, 0.0, -1e-5, 1e-5, "unit gain at zero frequency"},
        {0, 0.15, 0.15, -6.4, -5.7, "a windowed sinc is at half amplitude at its cut-off"},
        {0, 0.25, 0.5, -400, -55, "stop band of A"},
        {1, 0.0, 0.0, -1e-5, 1e-5, "unit gain at zero frequency"},
        {1, 0.025, 0.025, -6.4, -5.7, "cut-off of B"},
        {1, 0.05, 0.5, -400, -50, "stop band of B"},
        {2, 0.05, 0.05, -3.4, -2.8, "C is down 3 dB at about 0.05"},
        {2, 0.06, 0.06, -6.2, -5.2, "and 6 dB at about 0.06"},
        {2, 0.15, 0.5, -400, -100, "negligible above 0.15"},
    };
    const auto juegos = LosTresJuegos();
    for (const Caso& c : casos) {
        // The small slack keeps the last frequency in the loop when the repeated additions land
        // just above it.
        for (double f = c.desde; f <= c.hasta + 1e-12; f += 0.001) {
            const double db = GananciaDb(juegos[c.juego].h, f);
            EXPECT_GE(db, c.minDb) << c.porque << " at " << f;
            EXPECT_LE(db, c.maxDb) << c.porque << " at " << f;
        }
    }
}

TEST(Filtro, ImpulseGivesEachTapInTurnThenZero) {
    for (const Juego& j : LosTresJuegos()) {
        SCOPED_TRACE(j.nombre);
        const auto n = static_cast<std::int32_t>(j.h.size());
        TFiltro f(j.h.data(), n, j.retardo);
        // Twice the number of taps: the first n outputs are the taps in order, and the rest must
        // be zero because the impulse has left the ring.
        for (std::int32_t i = 0; i < 2 * n; ++i) {
            // A value no case expects, so a push that failed to write its output would show.
            double y = -1.0;
            f.Filtrar(&y, i == 0 ? 1.0 : 0.0);
            ASSERT_EQ(y, i < n ? j.h[i] : 0.0) << "push " << i;
        }
    }
}

TEST(Filtro, ReportsAFullRingFromTheNMinus1thSampleOn) {
    // The values do not matter here, only the fill report. The array is as long as the largest tap
    // count in the loop.
    const double h[33] = {};
    for (std::int32_t taps : {1, 2, 3, 33}) {
        TFiltro f(h, taps, (taps - 1) / 2);
        for (int vuelta = 0; vuelta < 2; ++vuelta) { // a reset starts the count again
            f.Reiniciar();
            for (std::int32_t s = 1; s <= 3 * taps + 2; ++s) {
                // With 33 taps the report turns true at sample 32, one before the ring holds 33
                // samples; with 1 or 2 taps it is true from the first. The loop runs past three
                // turns of the ring to show it stays true. A null output pointer is accepted.
                ASSERT_EQ(f.Filtrar(nullptr, 1.0), s >= taps - 1) << taps << " taps, sample " << s;
            }
        }
    }
}

TEST(Filtro, ReiniciarForgetsEarlierSamples) {
    const auto& a = CoeficientesFiltroA();
    TFiltro f(a.data(), kTapsFiltroA, 16);
    // More pushes than the 33 taps, so every place in the ring holds 123 and any sample that
    // survived the reset would disturb the exact comparisons below.
    for (int i = 0; i < 50; ++i)
        f.Filtrar(nullptr, 123.0);
    f.Reiniciar();
    double y = 0.0;
    f.Filtrar(&y, 1.0);
    EXPECT_EQ(y, a[0]);
    f.Filtrar(&y, 0.0);
    EXPECT_EQ(y, a[1]);
}

TEST(Filtro, FiltrarVectorAlignsARampWithItsInputAwayFromTheEnds) {
    // A symmetric set passes a ramp unchanged (times its sum) once the delay is removed; an off-by-one in the
    // alignment shifts the whole ramp by one step.
    for (const Juego& j : LosTresJuegos()) {
        SCOPED_TRACE(j.nombre);
        const auto taps = static_cast<std::int32_t>(j.h.size());
        const std::int32_t n = 1000;
        std::vector<double> rampa(n), salida(n, -1.0);
        for (std::int32_t i = 0; i < n; ++i)
            rampa[i] = 3.0 + 0.5 * i;
        TFiltro f(j.h.data(), taps, j.retardo);
        EXPECT_EQ(f.FiltrarVector(salida.data(), rampa.data(), n), j.retardo);
        const double s = Suma(j.h);
        // Output i uses inputs i - retardo to i + retardo, so only these positions have a full
        // window. For set B that is 64 to 935.
        for (std::int32_t i = j.retardo; i < n - j.retardo; ++i)
            ASSERT_NEAR(salida[i], rampa[i] * s, 1e-9) << i;
        EXPECT_LT(salida[0], rampa[0] * 0.9) << "the zero extension shapes the first values";
        EXPECT_LT(salida[n - 1], rampa[n - 1] * 0.9) << "and the last ones";
    }
}

TEST(Filtro, FiltrarVectorTakesInputsFromNOnAsZero) {
    // Small unsymmetric taps make every misplaced input visible. Values past n are poison: reading one shows.
    const double h[5] = {1.0, 10.0, 100.0, 1000.0, 10000.0};
    const std::int32_t retardo = 2;
    TFiltro f(h, 5, retardo);
    // The lengths include none at all, fewer than the delay, fewer than the taps and more than the
    // taps.
    for (std::int32_t n : {0, 1, 2, 3, 4, 12}) {
        std::vector<double> entrada(n + 8, 1e300);
        for (std::int32_t i = 0; i < n; ++i)
            entrada[i] = i + 1;
        std::vector<double> salida(n + 1, -7.0);
        // FiltrarVector has to start from a cleared state by itself; this 5 would otherwise enter
        // the first outputs.
        f.Filtrar(nullptr, 5.0); // leftover state must not leak in
        ASSERT_EQ(f.FiltrarVector(salida.data(), entrada.data(), n), retardo);
        for (std::int32_t j = 0; j < n; ++j) {
            double esperado = 0.0;
            for (std::int32_t k = 0; k < 5; ++k) {
                // Output j is centred on input j, so tap k meets input j + 2 - k. With n = 3 and
                // inputs 1, 2, 3, output 0 is 3 + 20 + 100 = 123 and output 1 is 30 + 200 + 1000 =
                // 1230.
                const std::int32_t i = j + retardo - k;
                if (i >= 0 && i < n) esperado += h[k] * entrada[i];
            }
            EXPECT_EQ(salida[j], esperado) << "n " << n << ", output " << j;
        }
        EXPECT_EQ(salida[n], -7.0) << "nothing written past n = " << n;
    }
}

TEST(Filtro, FiltrarVectorMayWriteOverItsInput) {
    const auto& b = CoeficientesFiltroB();
    TFiltro f(b.data(), kTapsFiltroB, 64);
    std::vector<double> senal(300);
    for (std::size_t i = 0; i < senal.size(); ++i)
        senal[i] = std::sin(0.05 * i) + (i % 7 == 0 ? 1.0 : 0.0);
    std::vector<double> aparte(senal.size());
    // The separate output must come first, since the second call destroys the input. Output j
    // depends on inputs from j - 64 on, which in place may already be overwritten, so the filter
    // has to hold them itself.
    f.FiltrarVector(aparte.data(), senal.data(), 300);
    f.FiltrarVector(senal.data(), senal.data(), 300);
    EXPECT_EQ(senal, aparte);
}
