#pragma once
// The test configuration: the test kind, the parameter blocks of every kind, the master-curve thresholds, the
// storage interval and four sampled curve tables. Written raw into test files: a 28-byte header packed field
// by field, the three blocks as whole images and the tables.

#include "records/ConformEnsAmort.h"
#include "records/ConformEnsTrav.h"
#include "records/ConformTrack.h"

#include <cstdint>
#include <cstdio>
#include <memory>

// Flags
constexpr std::uint32_t kConfigCurvaMaestra = 0x1; // tests are compared against the file's master curve

// TipoEnsayo; it selects the block in force, the others are kept and written without effect.
constexpr std::int32_t kEnsayoFrecuencia = 0;  // block A
constexpr std::int32_t kEnsayoEstatico = 1;    // block B
constexpr std::int32_t kEnsayoCurvaPers = 2;   // block C, tables from curve files
constexpr std::int32_t kEnsayoFrecCarrera = 3; // block C, tables built from its sine rows
constexpr std::int32_t kEnsayoLineaProd = 4;   // block A with its limit columns
constexpr std::int32_t kCantTiposEnsayo = 5;

// Size of the file image before the tables.
constexpr std::size_t kBytesImagenConfigEns =
    28 + sizeof(TConformEnsAmort) + sizeof(TConformEnsTrav) + sizeof(TConformTrack);
static_assert(kBytesImagenConfigEns == 1820);

class TConfigEns_V14;

class TConfigEns {
public:
    static constexpr double kTiempoSampleoSenos = 0.001; // s, the sample time of tables built from sine rows

    std::uint32_t Flags{};
    double UmbralDispPos{};     // positive deviation threshold, fraction
    double UmbralDispNeg{};     // negative deviation threshold, negative fraction
    std::int32_t IntervAlmac{}; // samples of the last test are kept when its number is a multiple of this
    std::int32_t TipoEnsayo{};
    TConformEnsAmort ConformEnsAmort;
    TConformEnsTrav ConformEnsTrav;
    TConformTrack ConformTrack;
    // Positions (mm); table i holds ConformTrack.CantMuestras[i] values, or is absent when that count is 0.
    std::unique_ptr<float[]> Curvas[TConformTrack::kMaxColumnas];

    TConfigEns();
    TConfigEns(const TConfigEns&) = delete;
    TConfigEns& operator=(const TConfigEns&) = delete;

    // Defaults of every field that has one; the tables are released and their counts zeroed.
    void PorDefecto();

    // Field for field, the tables as new copies. False when a table could not be allocated: it is then
    // absent with a count of 0.
    bool Copiar(const TConfigEns& origen);

    // False as soon as one write comes short, or when a table count is negative or stands without its table
    // (the file would go out of step).
    bool Escribir(std::FILE* f) const;
    // False on the first short read, on a count or kind out of range, or when a table cannot be allocated;
    // the contents are then unspecified, except that no table count stands beside an absent table.
    bool Leer(std::FILE* f);

    // The last upgrade step of an old file: the header and the block of the old record's kind; for a curve
    // kind the curves in use, with new copies of their tables. Writes only those fields, so this must be a
    // newly built record. A table that cannot be allocated is left absent with a count of 0.
    void ConvertirDeV14(const TConfigEns_V14& v14);

    // Rebuilds curve table i from sine table i at 1 ms, pre-cycling first when block C asks for it. False,
    // with nothing changed, for a curve index or row count out of range, a frequency in use that is not a
    // positive finite number, or a curve too long for a 32-bit count or for the heap.
    bool CrearCurvaTrack(int i);

    // The command curve the active machine runs for curve i (offset added, resampled at 1 ms,
    // lag-compensated). Returns its point count and the array in out when given; 0 when curve i has no table,
    // no samples or no positive sample time; a negative count when the machine refuses or no machine is
    // installed.
    std::int32_t CalcularCurvaTrack(int i, std::unique_ptr<float[]>* out = nullptr) const;
};
