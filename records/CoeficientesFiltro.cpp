/*
 * Supplies three tap sets, two computed as windowed sincs and one unfolded from a stored half,
 * each built on the first call to its function and kept in a static so that returned references
 * stay valid.
 */
#include "records/CoeficientesFiltro.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <numbers>

namespace {

// Decimal rounding, so a generated tap equals the literal a table would hold.
double RedondearSignificativas7(double v) {
    // One digit before the point and six after make 7 significant ones: 0.0123456789 becomes
    // 1.234568e-02 and is read back as 0.01234568.
    char texto[32];
    const auto escrito = std::to_chars(texto, texto + sizeof texto, v, std::chars_format::scientific, 6);
    double r = 0.0;
    std::from_chars(texto, escrito.ptr, r);
    return r;
}

template <std::size_t N> std::array<double, N> ComoArray(const std::vector<double>& v) {
    assert(v.size() == N);
    std::array<double, N> a{};
    for (std::size_t i = 0; i < N; ++i)
        a[i] = v[i];
    return a;
}

} // namespace

std::vector<double> GenerarSincHamming(std::int32_t taps, double fc) {
    const double pi = std::numbers::pi;
    // taps is expected to be odd, so that one tap falls on the centre (33 gives 16), and above 1,
    // as the window divides by taps - 1.
    const std::int32_t centro = (taps - 1) / 2;
    std::vector<double> h(taps);
    // Computed on the first half and mirrored, so the set is exactly symmetric.
    for (std::int32_t n = 0; n <= centro; ++n) {
        const double x = 2.0 * fc * (n - centro);
        // The centre tap takes the limit value 1 in place of 0 / 0.
        const double sinc = x == 0.0 ? 1.0 : std::sin(pi * x) / (pi * x);
        const double ventana = 0.54 - 0.46 * std::cos(2.0 * pi * n / (taps - 1));
        h[n] = h[taps - 1 - n] = 2.0 * fc * sinc * ventana;
    }
    double suma = 0.0;
    for (double v : h)
        suma += v;
    for (double& v : h)
        v = RedondearSignificativas7(v / suma);
    return h;
}

const std::array<double, kTapsFiltroA>& CoeficientesFiltroA() {
    static const auto a = ComoArray<kTapsFiltroA>(GenerarSincHamming(kTapsFiltroA, 0.15));
    return a;
}

const std::array<double, kTapsFiltroB>& CoeficientesFiltroB() {
    static const auto b = ComoArray<kTapsFiltroB>(GenerarSincHamming(kTapsFiltroB, 0.025));
    return b;
}

const std::array<double, kTapsFiltroC>& CoeficientesFiltroC() {
    static const std::array<double, kTapsFiltroC> c = [] {
        constexpr double mitad[21] = {
            -6.191512e-06, -3.762638e-05, -0.000138927, -0.0003897159, -0.0009027507, -0.001798315,
            -0.003146411,  -0.004879098,  -0.00669206,  -0.007971557,  -0.007791754,  -0.005020115,
            0.001458252,   0.01242781,    0.02801502,   0.04744693,    0.06899354,    0.09015189,
            0.108062,      0.1200699,     0.1242985};
        std::array<double, kTapsFiltroC> t{};
        // k = 20 is the centre and is written twice with the same value, so 21 values fill 41
        // taps.
        for (int k = 0; k <= 20; ++k)
            t[k] = t[40 - k] = mitad[k];
        return t;
    }();
    return c;
}
