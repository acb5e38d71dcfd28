#pragma once
// Block A of the test configuration: the frequency test and the production-line test. Stored raw in test
// files, so every offset and reserved byte below is a file format.
//
// The sweep and pre-cycling values are frequencies (Hz) or, with kEnsAmortVelocidadPico, peak velocities
// (mm/s); a sine of stroke s (peak to peak, mm) at f Hz peaks at v = pi * s * f.

#include <bit>
#include <cstddef>
#include <cstdint>

// Flags
constexpr std::uint32_t kEnsAmortPresurizado = 0x1;    // gas-pressurized shock: zeroing at FrecCerado first
constexpr std::uint32_t kEnsAmortVelocidadPico = 0x2;  // values are peak velocities, else frequencies
constexpr std::uint32_t kEnsAmortChequeoCarrera = 0x4; // check the measured stroke against CarreraChequeo
constexpr std::uint32_t kEnsAmortPreciclado = 0x8;     // pre-cycling before the sweep

// TipoPreciclado: how pre-cycling ends
constexpr std::int32_t kPrecicladoCiclos = 0;
constexpr std::int32_t kPrecicladoTiempo = 1;
constexpr std::int32_t kPrecicladoTemperatura = 2;

struct TConformEnsAmort {
    static constexpr int kMaxBarridos = 10;

    double Preciclado{};               // Hz or mm/s
    double Pasos[kMaxBarridos]{};      // step of each sweep row, unit of the values; row 0 has none
    double Barridos[kMaxBarridos]{};   // value of each sweep row
    double LimMaxExp[kMaxBarridos]{};  // limit column 1, kgf
    double LimMinExp[kMaxBarridos]{};  // limit column 2, kgf
    double LimMaxComp[kMaxBarridos]{}; // limit column 3, kgf
    double LimMinComp[kMaxBarridos]{}; // limit column 4, kgf
    std::uint32_t Flags{};
    std::uint8_t Reservado1[4]{};
    double FrecCerado{};           // Hz
    std::int32_t TipoPreciclado{}; // kPreciclado*
    std::uint8_t Reservado2[4]{};
    double CiclosPreciclado{};     // a whole number of cycles
    double TiempoPreciclado{};     // s
    double TempPreciclado{};       // degrees C
    std::int32_t CantCiclosProm{}; // cycles averaged per measuring step, 1..10
    std::int32_t CantBarridos{};   // sweep rows in use, 1..10
    double Carrera{};              // mm, the actuator stroke the conversions use
    double CarreraChequeo{};       // mm
    double DesvMaxCarrera{};       // fraction of CarreraChequeo

    // The defaults; limit columns and rows past the first keep what they hold.
    void PorDefecto();

    // Frequency forms convert with the given stroke, or the block's own (Carrera); a stroke of 0 gives 0 Hz.
    double getFrecPrecicladoCarrera(double carreraMm) const;
    double getFrecPreciclado() const;
    double getVelPreciclado() const;
    void setPreciclado(double v) { Preciclado = v; }

    // Rows outside 0..9 read as 0 and are not written.
    double getFrecPasoCarrera(int i, double carreraMm) const;
    double getFrecPaso(int i) const;
    double getVelPaso(int i) const;
    void setPaso(int i, double v);

    double getFrecBarridoCarrera(int i, double carreraMm) const;
    double getFrecBarrido(int i) const;
    double getVelBarrido(int i) const;
    void setBarrido(int i, double v);

    // Moves each row's value onto a whole number of its steps from the previous row.
    void AjustarPasos();

    // Row i of limit columns 1..4; 0 for a row not in use. The setters ignore rows outside 0..9.
    double getLimite1(int i) const;
    double getLimite2(int i) const;
    double getLimite3(int i) const;
    double getLimite4(int i) const;
    void setLimite1(int i, double v);
    void setLimite2(int i, double v);
    void setLimite3(int i, double v);
    void setLimite4(int i, double v);
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TConformEnsAmort, Preciclado) == 0);
static_assert(offsetof(TConformEnsAmort, Pasos) == 8);
static_assert(offsetof(TConformEnsAmort, Barridos) == 88);
static_assert(offsetof(TConformEnsAmort, LimMaxExp) == 168);
static_assert(offsetof(TConformEnsAmort, LimMinExp) == 248);
static_assert(offsetof(TConformEnsAmort, LimMaxComp) == 328);
static_assert(offsetof(TConformEnsAmort, LimMinComp) == 408);
static_assert(offsetof(TConformEnsAmort, Flags) == 488);
static_assert(offsetof(TConformEnsAmort, Reservado1) == 492);
static_assert(offsetof(TConformEnsAmort, FrecCerado) == 496);
static_assert(offsetof(TConformEnsAmort, TipoPreciclado) == 504);
static_assert(offsetof(TConformEnsAmort, Reservado2) == 508);
static_assert(offsetof(TConformEnsAmort, CiclosPreciclado) == 512);
static_assert(offsetof(TConformEnsAmort, TiempoPreciclado) == 520);
static_assert(offsetof(TConformEnsAmort, TempPreciclado) == 528);
static_assert(offsetof(TConformEnsAmort, CantCiclosProm) == 536);
static_assert(offsetof(TConformEnsAmort, CantBarridos) == 540);
static_assert(offsetof(TConformEnsAmort, Carrera) == 544);
static_assert(offsetof(TConformEnsAmort, CarreraChequeo) == 552);
static_assert(offsetof(TConformEnsAmort, DesvMaxCarrera) == 560);
static_assert(sizeof(TConformEnsAmort) == 568);
