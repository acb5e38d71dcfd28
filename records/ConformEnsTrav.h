#pragma once
// Block B of the test configuration: the static (spring) test run by the traverse. Stored raw in test files,
// so every offset and reserved byte below is a file format.

#include "platform/vcl/AnsiString.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Flags
constexpr std::uint32_t kEnsTravCompresion = 0x01;       // else traction
constexpr std::uint32_t kEnsTravPosicionarFuerza = 0x02; // initial positioning to a force, else to a position
constexpr std::uint32_t kEnsTravRegresoFinal = 0x04;     // return at the end of the test
constexpr std::uint32_t kEnsTravFinRotura = 0x08;        // the measurement ends at break, else at the range
constexpr std::uint32_t kEnsTravExtensometro = 0x10;     // extensometer insertion and removal prompts
constexpr std::uint32_t kEnsTravSensorAnalogico = 0x20;  // use an analog sensor

// Tipo: first word how the preload is given, second how the range and register points are given
constexpr std::int32_t kEnsTravFuerzaPosicion = 0;
constexpr std::int32_t kEnsTravFuerzaFuerza = 1;
constexpr std::int32_t kEnsTravPosicionPosicion = 2;
constexpr std::int32_t kEnsTravPosicionFuerza = 3;

struct TConformEnsTrav {
    static constexpr int kMaxPtosReg = 6;
    static constexpr int kLargoNombreSensor = 50;

    std::uint32_t Flags{};
    std::int32_t Tipo{};
    double FuerzaInicial{};      // kgf
    double PosicionInicial{};    // mm
    double VelPosicionamiento{}; // mm/s
    double Precarga{};           // kgf for types 0 and 1, mm for 2 and 3
    double RangoMedicion{};      // mm for types 0 and 2, kgf for 1 and 3
    double DeltaFuerzaRotura{};  // force drop that means break, fraction
    double VelMedicion{};        // mm/s
    double TasaFuerza{};         // kgf/s
    std::int32_t CantPtosReg{};  // 0..6
    std::uint8_t Reservado1[4]{};
    double PtosReg[kMaxPtosReg]{}; // unit of the range
    double DistRegreso{};          // mm from the start
    double VelRegreso{};           // mm/s
    double PuntoInsercion{};       // extensometer, unit of the range
    double PuntoRemocion{};
    std::int32_t NroSensorExterno{};                // analog sensor channel, 0..3
    char NombreSensorExterno[kLargoNombreSensor]{}; // only older files fill it; not always terminated
    std::uint8_t Reservado2[2]{};
    std::int32_t ValorHeredado{}; // carried over from older files, never edited
    std::uint8_t Reservado3[4]{};

    // The defaults; register and extensometer points, the sensor and what older files carried keep theirs.
    void PorDefecto();

    // The sensor name within its 50 bytes, whether or not they hold a terminator.
    AnsiString getNombreSensorExterno() const;
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TConformEnsTrav, Flags) == 0);
static_assert(offsetof(TConformEnsTrav, Tipo) == 4);
static_assert(offsetof(TConformEnsTrav, FuerzaInicial) == 8);
static_assert(offsetof(TConformEnsTrav, PosicionInicial) == 16);
static_assert(offsetof(TConformEnsTrav, VelPosicionamiento) == 24);
static_assert(offsetof(TConformEnsTrav, Precarga) == 32);
static_assert(offsetof(TConformEnsTrav, RangoMedicion) == 40);
static_assert(offsetof(TConformEnsTrav, DeltaFuerzaRotura) == 48);
static_assert(offsetof(TConformEnsTrav, VelMedicion) == 56);
static_assert(offsetof(TConformEnsTrav, TasaFuerza) == 64);
static_assert(offsetof(TConformEnsTrav, CantPtosReg) == 72);
static_assert(offsetof(TConformEnsTrav, Reservado1) == 76);
static_assert(offsetof(TConformEnsTrav, PtosReg) == 80);
static_assert(offsetof(TConformEnsTrav, DistRegreso) == 128);
static_assert(offsetof(TConformEnsTrav, VelRegreso) == 136);
static_assert(offsetof(TConformEnsTrav, PuntoInsercion) == 144);
static_assert(offsetof(TConformEnsTrav, PuntoRemocion) == 152);
static_assert(offsetof(TConformEnsTrav, NroSensorExterno) == 160);
static_assert(offsetof(TConformEnsTrav, NombreSensorExterno) == 164);
static_assert(offsetof(TConformEnsTrav, Reservado2) == 214);
static_assert(offsetof(TConformEnsTrav, ValorHeredado) == 216);
static_assert(offsetof(TConformEnsTrav, Reservado3) == 220);
static_assert(sizeof(TConformEnsTrav) == 224);
