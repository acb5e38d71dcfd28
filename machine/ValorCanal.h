#pragma once
// One entry of an analog-module channel ring: the board time of the reading and its 32 bits as they came.

#include <cstdint>

struct TValorCanal {
    std::uint32_t Tiempo; // board time, us
    float Valor;          // the frame's 32 bits, unchanged
};

static_assert(sizeof(TValorCanal) == 8);
