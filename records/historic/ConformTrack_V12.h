#pragma once
// Curve block (block C) of the configuration records of versions 12 and 13, 248 bytes: one sine table and one
// curve table, the first of the current block's four.

#include "records/historic/Historico.h"

struct TConformTrack_V12 {
    std::uint32_t Flags = 0;
    std::uint8_t Reservado4[4]{};
    std::int32_t CantFilas = 1;
    std::uint8_t Reservado12[4]{};
    double Frecuencias[10]{1.0};   // Hz
    double Carreras[10]{5.0};      // mm, peak to peak
    double TiempoSampleo = 0;      // s
    std::int32_t CantMuestras = 0; // of the curve table that follows the record
    std::uint8_t Reservado188[4]{};
    double Offset = 0; // mm
    double FactorCompensacion = 0;
    double VelPosicionamiento = 1.0;
    double FrecPreciclado = 1.0;
    double CarreraPreciclado = 5.0;
    double TiempoPreciclado = 5.0;
    std::int32_t CantMuestrasPreciclado = 0;
    std::uint8_t Reservado244[4]{};
};

HIST_OFFSET(TConformTrack_V12, CantFilas, 8);
HIST_OFFSET(TConformTrack_V12, Frecuencias, 16);
HIST_OFFSET(TConformTrack_V12, Carreras, 96);
HIST_OFFSET(TConformTrack_V12, TiempoSampleo, 176);
HIST_OFFSET(TConformTrack_V12, CantMuestras, 184);
HIST_OFFSET(TConformTrack_V12, Offset, 192);
HIST_OFFSET(TConformTrack_V12, FactorCompensacion, 200);
HIST_OFFSET(TConformTrack_V12, VelPosicionamiento, 208);
HIST_OFFSET(TConformTrack_V12, FrecPreciclado, 216);
HIST_OFFSET(TConformTrack_V12, CarreraPreciclado, 224);
HIST_OFFSET(TConformTrack_V12, TiempoPreciclado, 232);
HIST_OFFSET(TConformTrack_V12, CantMuestrasPreciclado, 240);
static_assert(sizeof(TConformTrack_V12) == 248);
