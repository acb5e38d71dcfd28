/*
 * Holds a cycle's information block as one raw image, with a check of its sample count and
 * velocity indices. Its first 40 bytes match the older record, which the conversion copies in
 * whole.
 */
#pragma once
// Cycle information of versions 13 and 14, 120 bytes: the current TInfoCic without its production-line
// limits.

#include "records/historic/InfoCic_V4a12.h"

struct TInfoCic_V13 {
    std::int32_t CantMuestras = 0;
    std::uint32_t Mascara = 0;
    double PeriodoMuestreo = 1.0;
    std::int32_t IdxVelMax = 0;
    std::int32_t IdxVelMin = 0;
    double TiempoInicio = 0;
    double Frecuencia = 1.0;
    // A name that fills all 51 bytes has no terminator, so reading it must be bounded by the array
    // size.
    char Nombre[51]{}; // zero-terminated when shorter
    // The name ends at 40 + 51 = 91; five bytes bring Carrera to its 8-byte boundary at 96.
    std::uint8_t Reservado91[5]{};
    double Carrera = 1.0; // mm, of the sine row
    std::int32_t NumPaso = 0;
    std::int32_t IdxFila = 0;
    std::int32_t CicloFila = 0;
    std::int32_t CiclosFila = 1;

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    // With 100 samples both indices must lie in 0..99; with none they are not examined.
    bool ConteosValidos() const { return hist::ConteosCicloValidos(CantMuestras, IdxVelMax, IdxVelMin); }

    void ConvertirDeV4a12(const TInfoCic_V4a12& v);
};

// The offsets below 40 must stay equal to those of TInfoCic_V4a12, because the conversion copies
// that record as bytes.
HIST_OFFSET(TInfoCic_V13, Mascara, 4);
HIST_OFFSET(TInfoCic_V13, PeriodoMuestreo, 8);
HIST_OFFSET(TInfoCic_V13, IdxVelMax, 16);
HIST_OFFSET(TInfoCic_V13, IdxVelMin, 20);
HIST_OFFSET(TInfoCic_V13, TiempoInicio, 24);
HIST_OFFSET(TInfoCic_V13, Frecuencia, 32);
HIST_OFFSET(TInfoCic_V13, Nombre, 40);
HIST_OFFSET(TInfoCic_V13, Reservado91, 91);
HIST_OFFSET(TInfoCic_V13, Carrera, 96);
HIST_OFFSET(TInfoCic_V13, NumPaso, 104);
HIST_OFFSET(TInfoCic_V13, IdxFila, 108);
HIST_OFFSET(TInfoCic_V13, CicloFila, 112);
HIST_OFFSET(TInfoCic_V13, CiclosFila, 116);
static_assert(sizeof(TInfoCic_V13) == 120);
