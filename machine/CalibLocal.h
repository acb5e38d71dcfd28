#pragma once
// Local calibration of a machine: the signs and zeros the program applies on top of the board's calibration,
// and the minimum stroke of the maximum/minimum detection. The second record of the machine file, stored and
// read as these 20 raw little-endian bytes.

#include <cstddef>
#include <cstdint>

struct TCalibLocal {
    static constexpr std::uint32_t SignoPosTrav = 0x1;  // traverse position inverted
    static constexpr std::uint32_t SignoFueTrav = 0x2;  // traverse force inverted
    static constexpr std::uint32_t SignoFueAmort = 0x4; // shock-actuator force inverted

    std::uint32_t Signos;
    float CeroPosTrav;     // mm
    float CeroFueTrav;     // kgf
    float CeroFueAmort;    // kgf
    float TrackCarreraMin; // mm

    // -1 when the bit is set, else +1.
    double Signo(std::uint32_t bit) const { return (Signos & bit) ? -1.0 : 1.0; }
};

static_assert(offsetof(TCalibLocal, Signos) == 0);
static_assert(offsetof(TCalibLocal, CeroPosTrav) == 4);
static_assert(offsetof(TCalibLocal, CeroFueTrav) == 8);
static_assert(offsetof(TCalibLocal, CeroFueAmort) == 12);
static_assert(offsetof(TCalibLocal, TrackCarreraMin) == 16);
static_assert(sizeof(TCalibLocal) == 20);
