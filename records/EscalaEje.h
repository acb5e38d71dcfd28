#pragma once
// Axis scale of a chart window, stored raw in the settings record. Values are axis values as shown, in the
// unit system in force when they were typed; nothing converts them.

#include <cstddef>
#include <cstdint>

constexpr std::uint32_t kEscalaAutoMinMax = 0x1; // minimum and maximum automatic together
constexpr std::uint32_t kEscalaAutoPaso = 0x2;   // grid step automatic

struct TEscalaEje {
    std::uint32_t Flags;
    std::uint8_t Reservado[4];
    double Minimo;
    double Maximo;
    double Paso; // grid step
};

static_assert(offsetof(TEscalaEje, Flags) == 0);
static_assert(offsetof(TEscalaEje, Reservado) == 4);
static_assert(offsetof(TEscalaEje, Minimo) == 8);
static_assert(offsetof(TEscalaEje, Maximo) == 16);
static_assert(offsetof(TEscalaEje, Paso) == 24);
static_assert(sizeof(TEscalaEje) == 32);
