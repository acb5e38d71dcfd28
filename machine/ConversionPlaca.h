#pragma once
// Physical values to board integers. A NaN is refused (no value: the command is not sent); anything else is
// clamped to the range first, so an infinite or huge value saturates instead of wrapping.

#include <cmath>
#include <cstdint>
#include <optional>

namespace placa {

inline constexpr double Min32 = -2147483648.0;
inline constexpr double Max32 = 2147483647.0;
inline constexpr double Min16 = -32768.0;
inline constexpr double Max16 = 32767.0;
inline constexpr double Max30 = 1073741823.0; // the boards' position range is +-(2^30 - 1)

// Truncated toward zero.
inline std::optional<std::int32_t> Truncado(double v, double min = Min32, double max = Max32) {
    if (std::isnan(v)) return std::nullopt;
    v = v < min ? min : (v > max ? max : v);
    return static_cast<std::int32_t>(std::trunc(v));
}

// Nearest integer, halves away from zero.
inline std::optional<std::int32_t> Redondeado(double v, double min = Min32, double max = Max32) {
    if (std::isnan(v)) return std::nullopt;
    v = v < min ? min : (v > max ? max : v);
    return static_cast<std::int32_t>(std::trunc(v < 0 ? v - 0.5 : v + 0.5));
}

} // namespace placa
