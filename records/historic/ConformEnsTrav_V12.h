#pragma once
// Static block (block B) of the version-12 configuration record, 144 bytes: the first 144 bytes of the
// current block B.

#include "records/historic/Historico.h"

struct TConformEnsTrav_V12 {
    std::uint32_t Flags = 7; // bit 0 compression, 1 positioning to a force, 2 return, 3 ends at break, ...
    std::int32_t Tipo = 0;   // 0 "Force + Position" .. 3 "Position + Force"
    double FuerzaInicial = 1.0;
    double PosicionInicial = 10;
    double VelPosicionamiento = 4.0;
    double Precarga = 20;
    double RangoMedicion = 50;
    double DeltaFuerzaRotura = 0.5;
    double VelMedicion = 0.5;
    double TasaFuerza = 0; // kgf/s; read, never carried forward
    std::int32_t CantPtosReg = 0;
    std::uint8_t Reservado76[4]{};
    double PtosReg[6]{};
    double DistRegreso = 40;
    double VelRegreso = 4.0;

    bool ConteosValidos() const { return hist::CantEntre(CantPtosReg, 0, 6) && hist::CantEntre(Tipo, 0, 3); }
};

HIST_OFFSET(TConformEnsTrav_V12, Tipo, 4);
HIST_OFFSET(TConformEnsTrav_V12, FuerzaInicial, 8);
HIST_OFFSET(TConformEnsTrav_V12, PosicionInicial, 16);
HIST_OFFSET(TConformEnsTrav_V12, VelPosicionamiento, 24);
HIST_OFFSET(TConformEnsTrav_V12, Precarga, 32);
HIST_OFFSET(TConformEnsTrav_V12, RangoMedicion, 40);
HIST_OFFSET(TConformEnsTrav_V12, DeltaFuerzaRotura, 48);
HIST_OFFSET(TConformEnsTrav_V12, VelMedicion, 56);
HIST_OFFSET(TConformEnsTrav_V12, TasaFuerza, 64);
HIST_OFFSET(TConformEnsTrav_V12, CantPtosReg, 72);
HIST_OFFSET(TConformEnsTrav_V12, PtosReg, 80);
HIST_OFFSET(TConformEnsTrav_V12, DistRegreso, 128);
HIST_OFFSET(TConformEnsTrav_V12, VelRegreso, 136);
static_assert(sizeof(TConformEnsTrav_V12) == 144);
