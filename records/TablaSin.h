#pragma once
// The sine rows of one curve of a "Frequency and stroke" test, stored raw inside block C of the test
// configuration: a file format, reserved bytes included.

#include <bit>
#include <cstddef>
#include <cstdint>

struct TTablaSin {
    static constexpr int kMaxFilas = 10;

    std::int32_t CantFilas{};               // rows in use, 1..10
    std::int32_t Repeticiones[kMaxFilas]{}; // periods of each row; a row with 0 or fewer adds nothing
    std::uint8_t Reservado1[4]{};
    double Frecuencias[kMaxFilas]{}; // Hz
    double Carreras[kMaxFilas]{};    // peak to peak, mm

    // One row of 1 Hz, 5 mm, one period; the other rows keep what they hold.
    void PorDefecto() {
        CantFilas = 1;
        Repeticiones[0] = 1;
        Frecuencias[0] = 1.0;
        Carreras[0] = 5.0;
    }
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TTablaSin, CantFilas) == 0);
static_assert(offsetof(TTablaSin, Repeticiones) == 4);
static_assert(offsetof(TTablaSin, Reservado1) == 44);
static_assert(offsetof(TTablaSin, Frecuencias) == 48);
static_assert(offsetof(TTablaSin, Carreras) == 128);
static_assert(sizeof(TTablaSin) == 208);
