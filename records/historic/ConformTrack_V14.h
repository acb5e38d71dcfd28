#pragma once
// Curve block (block C) of the version-14 configuration record, 1000 bytes: the layout of the current block,
// four curves (one per machine), each with its sine table and curve table.

#include "records/historic/Historico.h"

struct TTablaSin_V14 {
    std::int32_t CantFilas = 1;
    std::int32_t Repeticiones[10]{1};
    std::uint8_t Reservado44[4]{};
    double Frecuencias[10]{1.0}; // Hz
    double Carreras[10]{5.0};    // mm, peak to peak
};

HIST_OFFSET(TTablaSin_V14, Repeticiones, 4);
HIST_OFFSET(TTablaSin_V14, Frecuencias, 48);
HIST_OFFSET(TTablaSin_V14, Carreras, 128);
static_assert(sizeof(TTablaSin_V14) == 208);

struct TConformTrack_V14 {
    std::uint32_t Flags = 0;
    std::int32_t CantColumnas = 1;
    TTablaSin_V14 TablasSin[4];
    std::int32_t CantMuestras[4]{};
    double TiempoSampleo[4]{};
    double Offset[4]{};
    double FactorCompensacion[4]{};
    double VelPosicionamiento = 1.0;
    double PosicionFinal = 20;
    double FrecPreciclado = 1.0;
    double CarreraPreciclado = 5.0;
    double TiempoPreciclado = 5.0;
    std::int32_t CantMuestrasPreciclado = 0;
    std::uint8_t Reservado996[4]{};
};

HIST_OFFSET(TConformTrack_V14, CantColumnas, 4);
HIST_OFFSET(TConformTrack_V14, TablasSin, 8);
HIST_OFFSET(TConformTrack_V14, CantMuestras, 840);
HIST_OFFSET(TConformTrack_V14, TiempoSampleo, 856);
HIST_OFFSET(TConformTrack_V14, Offset, 888);
HIST_OFFSET(TConformTrack_V14, FactorCompensacion, 920);
HIST_OFFSET(TConformTrack_V14, VelPosicionamiento, 952);
HIST_OFFSET(TConformTrack_V14, PosicionFinal, 960);
HIST_OFFSET(TConformTrack_V14, FrecPreciclado, 968);
HIST_OFFSET(TConformTrack_V14, CarreraPreciclado, 976);
HIST_OFFSET(TConformTrack_V14, TiempoPreciclado, 984);
HIST_OFFSET(TConformTrack_V14, CantMuestrasPreciclado, 992);
static_assert(sizeof(TConformTrack_V14) == 1000);
