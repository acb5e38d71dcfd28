#pragma once
// Tap sets of the program's FIR filters. All are symmetric (linear phase, delay (N - 1) / 2) and sum to 1
// within their rounding.

#include <array>
#include <cstdint>
#include <vector>

constexpr std::int32_t kTapsFiltroA = 33;  // force of the cycling chain
constexpr std::int32_t kTapsFiltroB = 129; // position and velocity of the cycling chain
constexpr std::int32_t kTapsFiltroC = 41;  // static-test rate of force

// Hamming-windowed sinc with cut-off fc (fraction of the sample rate), normalised to a sum of 1, each tap
// rounded to 7 significant digits as the stored sets are.
std::vector<double> GenerarSincHamming(std::int32_t taps, double fc);

// Set A: fc 0.15; set B: fc 0.025; set C: fixed values (-3 dB near 0.05 of the sample rate).
const std::array<double, kTapsFiltroA>& CoeficientesFiltroA();
const std::array<double, kTapsFiltroB>& CoeficientesFiltroB();
const std::array<double, kTapsFiltroC>& CoeficientesFiltroC();
