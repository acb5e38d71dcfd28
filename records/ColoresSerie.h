#pragma once
// The program's curve colours. New files take entry 0; the settings' colour cycler hands out entries 1..8 and
// 0 in turn; the tenth entry is never handed out by it.

#include "platform/vcl/Graphics.h"

constexpr int kCantColoresSerie = 10;
constexpr int kCantColoresCiclo = 9; // entries the cycler and the running test counter use

inline constexpr TColor ColoresSerie[kCantColoresSerie] = {
    TColor(0xFF0000), TColor(0x004080), TColor(0xFF00FF), TColor(0x008000), TColor(0xC0C000),
    TColor(0x800080), TColor(0x0000FF), TColor(0x808040), TColor(0x0080FF), TColor(0x808080),
};
