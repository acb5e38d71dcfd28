#pragma once
// Cycle information of versions 4 to 12, 40 bytes: the first 40 bytes of the current TInfoCic.

#include "records/historic/Historico.h"

struct TInfoCic_V4a12 {
    std::int32_t CantMuestras = 0;
    std::uint32_t Mascara = 0;    // channels: 1 position, 2 velocity, 4 force, 8 external sensor, 16 time
    double PeriodoMuestreo = 1.0; // s
    std::int32_t IdxVelMax = 0;
    std::int32_t IdxVelMin = 0;
    double TiempoInicio = 0; // s
    double Frecuencia = 1.0; // Hz

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return hist::ConteosCicloValidos(CantMuestras, IdxVelMax, IdxVelMin); }
};

HIST_OFFSET(TInfoCic_V4a12, Mascara, 4);
HIST_OFFSET(TInfoCic_V4a12, PeriodoMuestreo, 8);
HIST_OFFSET(TInfoCic_V4a12, IdxVelMax, 16);
HIST_OFFSET(TInfoCic_V4a12, IdxVelMin, 20);
HIST_OFFSET(TInfoCic_V4a12, TiempoInicio, 24);
HIST_OFFSET(TInfoCic_V4a12, Frecuencia, 32);
static_assert(sizeof(TInfoCic_V4a12) == 40);
