#pragma once
// Block C of the test configuration: the two curve-tracking tests, customized curve (kind 2) and frequency
// and stroke (kind 3), one curve per machine. Stored raw in test files, so every offset and reserved byte
// below is a file format. The sampled curves themselves are owned by TConfigEns.

#include "records/TablaSin.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// Flags
constexpr std::uint32_t kTrackDesdeSenos = 0x1;      // last stored for "Frequency and stroke", else custom
constexpr std::uint32_t kTrackPreciclado = 0x2;      // pre-cycling before the sine rows
constexpr std::uint32_t kTrackRegresoFinal = 0x4;    // return to the rest position at the end
constexpr std::uint32_t kTrackSensorAnalogico = 0x8; // analog sensor enabled

struct TConformTrack {
    static constexpr int kMaxColumnas = 4;

    std::uint32_t Flags{};
    std::int32_t CantColumnas{}; // curves in use, 1..4
    TTablaSin TablasSin[kMaxColumnas];
    std::int32_t CantMuestras[kMaxColumnas]{}; // samples of each curve table
    double TiempoSampleo[kMaxColumnas]{};      // s between samples
    double Offset[kMaxColumnas]{};             // mm added to every sample when the curve runs
    double FactorCompensacion[kMaxColumnas]{}; // lag compensation, fraction
    double VelPosicionamiento{};               // mm/s
    double PosicionFinal{};                    // mm
    double FrecPreciclado{};                   // Hz
    double CarreraPreciclado{};                // mm
    double TiempoPreciclado{};                 // s
    std::int32_t CantMuestrasPreciclado{};     // leading pre-cycling samples of a generated table
    std::uint8_t Reservado1[4]{};

    // The defaults: one curve, one sine row per curve, no samples.
    void PorDefecto();
};

static_assert(std::endian::native == std::endian::little, "records are stored as little-endian images");
static_assert(offsetof(TConformTrack, Flags) == 0);
static_assert(offsetof(TConformTrack, CantColumnas) == 4);
static_assert(offsetof(TConformTrack, TablasSin) == 8);
static_assert(offsetof(TConformTrack, CantMuestras) == 840);
static_assert(offsetof(TConformTrack, TiempoSampleo) == 856);
static_assert(offsetof(TConformTrack, Offset) == 888);
static_assert(offsetof(TConformTrack, FactorCompensacion) == 920);
static_assert(offsetof(TConformTrack, VelPosicionamiento) == 952);
static_assert(offsetof(TConformTrack, PosicionFinal) == 960);
static_assert(offsetof(TConformTrack, FrecPreciclado) == 968);
static_assert(offsetof(TConformTrack, CarreraPreciclado) == 976);
static_assert(offsetof(TConformTrack, TiempoPreciclado) == 984);
static_assert(offsetof(TConformTrack, CantMuestrasPreciclado) == 992);
static_assert(offsetof(TConformTrack, Reservado1) == 996);
static_assert(sizeof(TConformTrack) == 1000);
