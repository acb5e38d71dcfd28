#pragma once
// The bookkeeping and results of one measured cycle, stored raw in test files (152 bytes) and handed as it
// stands to the charting library: every offset and reserved byte is a file format.

#include "platform/vcl/AnsiString.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Mascara: the channels recorded, also their order in the file
constexpr std::uint32_t kCanalPosicion = 0x01;
constexpr std::uint32_t kCanalVelocidad = 0x02;
constexpr std::uint32_t kCanalFuerza = 0x04;
constexpr std::uint32_t kCanalSensorExterno = 0x08;
constexpr std::uint32_t kCanalTiempo = 0x10;

struct TInfoCic_V13;

struct TInfoCic {
    static constexpr int kLargoNombre = 50;

    std::int32_t CantMuestras{};     // samples in each channel
    std::uint32_t Mascara{};         // kCanal*
    double PeriodoMuestreo{};        // s
    std::int32_t IdxVelMax{};        // first sample of the largest velocity
    std::int32_t IdxVelMin{};        // first sample of the smallest velocity
    double TiempoInicio{};           // s within the test
    double Frecuencia{};             // Hz
    char Nombre[kLargoNombre + 1]{}; // zero-terminated when written through setNombre
    std::uint8_t Reservado1[5]{};
    double Carrera{};          // post rig: stroke of the sine row, mm
    std::int32_t NumPaso{};    // 0 new; the cycling action sets -1, the post rig the curve index
    std::int32_t IdxFila{};    // post rig: sine row
    std::int32_t CicloFila{};  // post rig: number of the cycle within its row
    std::int32_t CiclosFila{}; // post rig: cycles of the row
    double LimMinExp{};        // production line: limit column 2 of the cycle's sweep row, kgf
    double LimMaxExp{};        // limit column 1
    double LimMinComp{};       // limit column 4
    double LimMaxComp{};       // limit column 3

    TInfoCic() { PorDefecto(); }
    // The defaults; the post-rig fields keep what they hold.
    void PorDefecto();
    // The production-line limits to 0.
    void BorrarLimites();

    // The name within its 51 bytes, whether or not they hold a terminator.
    AnsiString getNombre() const;
    // Cuts the name to 50 characters and zero-fills the rest of the field.
    void setNombre(const AnsiString& nombre);

    // The last upgrade step of an old file: every field the old record has, the name up to its first zero
    // and cut to 50 characters, the rest zero-filled; the production-line limits to 0.
    void ConvertirDeV13(const TInfoCic_V13& v13);
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TInfoCic, CantMuestras) == 0);
static_assert(offsetof(TInfoCic, Mascara) == 4);
static_assert(offsetof(TInfoCic, PeriodoMuestreo) == 8);
static_assert(offsetof(TInfoCic, IdxVelMax) == 16);
static_assert(offsetof(TInfoCic, IdxVelMin) == 20);
static_assert(offsetof(TInfoCic, TiempoInicio) == 24);
static_assert(offsetof(TInfoCic, Frecuencia) == 32);
static_assert(offsetof(TInfoCic, Nombre) == 40);
static_assert(offsetof(TInfoCic, Reservado1) == 91);
static_assert(offsetof(TInfoCic, Carrera) == 96);
static_assert(offsetof(TInfoCic, NumPaso) == 104);
static_assert(offsetof(TInfoCic, IdxFila) == 108);
static_assert(offsetof(TInfoCic, CicloFila) == 112);
static_assert(offsetof(TInfoCic, CiclosFila) == 116);
static_assert(offsetof(TInfoCic, LimMinExp) == 120);
static_assert(offsetof(TInfoCic, LimMaxExp) == 128);
static_assert(offsetof(TInfoCic, LimMinComp) == 136);
static_assert(offsetof(TInfoCic, LimMaxComp) == 144);
static_assert(sizeof(TInfoCic) == 152);
