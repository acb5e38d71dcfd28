#pragma once
// The bookkeeping of a test file, stored raw in it (32 bytes): every offset and reserved byte is a file
// format.

#include <bit>
#include <cstddef>
#include <cstdint>

// Flags
constexpr std::uint32_t kInfoArchConfigValida =
    0x1; // the file holds a test configuration it can be tested on

struct TInfoArch_V14;

struct TInfoArch {
    std::uint32_t Flags{};
    std::uint8_t Reservado1[4]{};
    double Fecha{};                 // TDateTime days: when reset, then the start of the last new test
    std::int32_t ContadorEnsayos{}; // the number the next new test receives
    std::uint32_t Color{};          // TColor of the file in the summary graphs
    std::int32_t CantEnsayos{};
    std::int32_t CantEnsRechazados{};

    TInfoArch() { PorDefecto(); }
    // The date comes from Now().
    void PorDefecto();
    // The last upgrade step of an old file: every field.
    void ConvertirDeV14(const TInfoArch_V14& v14);
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TInfoArch, Flags) == 0);
static_assert(offsetof(TInfoArch, Reservado1) == 4);
static_assert(offsetof(TInfoArch, Fecha) == 8);
static_assert(offsetof(TInfoArch, ContadorEnsayos) == 16);
static_assert(offsetof(TInfoArch, Color) == 20);
static_assert(offsetof(TInfoArch, CantEnsayos) == 24);
static_assert(offsetof(TInfoArch, CantEnsRechazados) == 28);
static_assert(sizeof(TInfoArch) == 32);
