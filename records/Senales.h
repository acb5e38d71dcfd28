#pragma once
// Free helpers on sampled series (32-bit float arrays unless said): interpolation, resampling onto a uniform
// grid, backward-difference derivative, offset, and the derivative feed-forward of a command curve. A false
// result means nothing was written.

#include <cstdint>

// y at x on the line through (x0, y0) and (x1, y1), extrapolated outside them. False when salida is null or
// x1 equals x0.
bool InterpolarLineal(double* salida, double x, double y1, double y0, double x1, double x0);

// Resamples entrada (n values at the strictly increasing tiempos, s) onto t = tiempos[0], + paso, ... up to
// tiempos[n - 1], each t the previous plus paso. Writes at most capacidad values (salida may be null) and
// returns the number of grid points, written or not: call once with null to size the output. Returns -1 when
// paso is not above 0 (nothing written) or the grid would hold more than 2^31 - 1 points.
std::int32_t Remuestrear(float* salida, std::int32_t capacidad, const float* entrada, double paso,
                         const double* tiempos, std::int32_t n);

// As Remuestrear with tiempos[i] = i * pasoEntrada; -1 also when pasoEntrada is not above 0.
std::int32_t RemuestrearUniforme(float* salida, std::int32_t capacidad, const float* entrada, double paso,
                                 std::int32_t n, double pasoEntrada);

// salida[0] = 0, salida[i] = (entrada[i] - entrada[i - 1]) / dt. salida may be entrada.
bool Derivar(float* salida, const float* entrada, std::int32_t n, double dt);

// salida[i] = entrada[i] + offset. salida may be entrada.
bool SumarOffset(float* salida, const float* entrada, std::int32_t n, float offset);

// salida[i] = d[i] * b * a + entrada[i] with d the derivative of entrada (Derivar); the last value is kept as
// it is. For a curve in mm at dt = 0.001 s, d is mm/s: a is the caller's factor, b the position-control time
// constant in s. salida may be entrada.
bool CompensarDerivada(float* salida, const float* entrada, std::int32_t n, double a, double b, double dt);
