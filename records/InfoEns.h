#pragma once
// The bookkeeping and results of one test, stored raw in test files (280 bytes): every offset and reserved
// byte is a file format. The machine actions fill the results.

#include <bit>
#include <cstddef>
#include <cstdint>

// Flags
constexpr std::uint32_t kInfoEnsConDatos = 0x1; // the samples of the test's cycles are kept
// FlagsEnsDin
constexpr std::uint32_t kInfoEnsResultadosDin = 0x1; // stroke, preload and temperatures are present
// Color before the file assigns one.
constexpr std::uint32_t kColorAutomatico = 0x1FFFFFFF;

struct TInfoEns_V14;

struct TInfoEns {
    static constexpr int kMaxPtosReg = 6;

    std::uint32_t Flags{};
    std::int32_t TipoEnsayo{}; // as the configuration's, when the test was created
    std::int32_t NumEnsayo{};  // from the file's running counter
    std::uint32_t Color{};     // TColor, or kColorAutomatico
    double FechaHora{};        // TDateTime days, start of the test
    double Duracion{};         // TDateTime days
    std::int32_t CantCiclos{};
    std::uint8_t Reservado1[4]{};
    double DesvMaxPos{};            // fraction of the master's force span
    std::int32_t CicloDesvMaxPos{}; // -1 when none
    std::uint8_t Reservado2[4]{};
    double DesvMaxNeg{};            // negative fraction
    std::int32_t CicloDesvMaxNeg{}; // -1 when none
    std::uint8_t Reservado3[4]{};
    double PosInicial{};     // mm at the start of the test
    double FuerzaInicial{};  // curve tests: divisor of their minimum-force plot; 0 for the other kinds
    double DistPrecarga{};   // mm when the measurement started
    double FuerzaPrecarga{}; // kgf when the measurement started
    double OffsetPosicion{}; // static test plot offsets: mm
    double OffsetFuerza{};   // kgf
    double OffsetTiempo{};   // s
    double OffsetSensorExterno{};
    std::uint32_t FlagsEnsDin{};
    std::uint8_t Reservado4[4]{};
    double CarreraEnsDin{};  // mm, measured stroke
    double PrecargaEnsDin{}; // kgf
    double TempInicial{};    // degrees C
    double TempFinal{};
    std::int32_t ValorHeredado{};     // static test: carried over from older files, set by no action
    std::int32_t CantPtosReg{};       // register points measured, 0..6
    double PosPtosReg[kMaxPtosReg]{}; // mm
    double FuePtosReg[kMaxPtosReg]{}; // kgf

    TInfoEns() { PorDefecto(); }
    // The start comes from Now(); the register points keep what they hold.
    void PorDefecto();
    // The last upgrade step of an old file: the common fields, then the results of the old record's kind
    // (register points in use only). Writes only those, so this must be a newly built record.
    void ConvertirDeV14(const TInfoEns_V14& v14);
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TInfoEns, Flags) == 0);
static_assert(offsetof(TInfoEns, TipoEnsayo) == 4);
static_assert(offsetof(TInfoEns, NumEnsayo) == 8);
static_assert(offsetof(TInfoEns, Color) == 12);
static_assert(offsetof(TInfoEns, FechaHora) == 16);
static_assert(offsetof(TInfoEns, Duracion) == 24);
static_assert(offsetof(TInfoEns, CantCiclos) == 32);
static_assert(offsetof(TInfoEns, Reservado1) == 36);
static_assert(offsetof(TInfoEns, DesvMaxPos) == 40);
static_assert(offsetof(TInfoEns, CicloDesvMaxPos) == 48);
static_assert(offsetof(TInfoEns, Reservado2) == 52);
static_assert(offsetof(TInfoEns, DesvMaxNeg) == 56);
static_assert(offsetof(TInfoEns, CicloDesvMaxNeg) == 64);
static_assert(offsetof(TInfoEns, Reservado3) == 68);
static_assert(offsetof(TInfoEns, PosInicial) == 72);
static_assert(offsetof(TInfoEns, FuerzaInicial) == 80);
static_assert(offsetof(TInfoEns, DistPrecarga) == 88);
static_assert(offsetof(TInfoEns, FuerzaPrecarga) == 96);
static_assert(offsetof(TInfoEns, OffsetPosicion) == 104);
static_assert(offsetof(TInfoEns, OffsetFuerza) == 112);
static_assert(offsetof(TInfoEns, OffsetTiempo) == 120);
static_assert(offsetof(TInfoEns, OffsetSensorExterno) == 128);
static_assert(offsetof(TInfoEns, FlagsEnsDin) == 136);
static_assert(offsetof(TInfoEns, Reservado4) == 140);
static_assert(offsetof(TInfoEns, CarreraEnsDin) == 144);
static_assert(offsetof(TInfoEns, PrecargaEnsDin) == 152);
static_assert(offsetof(TInfoEns, TempInicial) == 160);
static_assert(offsetof(TInfoEns, TempFinal) == 168);
static_assert(offsetof(TInfoEns, ValorHeredado) == 176);
static_assert(offsetof(TInfoEns, CantPtosReg) == 180);
static_assert(offsetof(TInfoEns, PosPtosReg) == 184);
static_assert(offsetof(TInfoEns, FuePtosReg) == 232);
static_assert(sizeof(TInfoEns) == 280);
