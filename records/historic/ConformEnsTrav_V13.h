#pragma once
// Static block (block B) of the configuration records of versions 13 and 14, 224 bytes: the layout of the
// current block B.

#include "records/historic/Historico.h"

struct TConformEnsTrav_V13 {
    std::uint32_t Flags = 7; // bit 0 compression, 1 positioning to a force, 2 return, 3 ends at break, ...
    std::int32_t Tipo = 0;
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
    double PuntoInsercion = 0; // extensometer, unit of the range
    double PuntoRemocion = 0;
    std::int32_t NroSensorExterno = 0;
    char NombreSensorExterno[50]{};
    std::uint8_t Reservado214[2]{};
    std::int32_t ValorHeredado = 0;
    std::uint8_t Reservado220[4]{};

    bool ConteosValidos() const { return hist::CantEntre(CantPtosReg, 0, 6) && hist::CantEntre(Tipo, 0, 3); }
};

HIST_OFFSET(TConformEnsTrav_V13, Tipo, 4);
HIST_OFFSET(TConformEnsTrav_V13, FuerzaInicial, 8);
HIST_OFFSET(TConformEnsTrav_V13, PosicionInicial, 16);
HIST_OFFSET(TConformEnsTrav_V13, VelPosicionamiento, 24);
HIST_OFFSET(TConformEnsTrav_V13, Precarga, 32);
HIST_OFFSET(TConformEnsTrav_V13, RangoMedicion, 40);
HIST_OFFSET(TConformEnsTrav_V13, DeltaFuerzaRotura, 48);
HIST_OFFSET(TConformEnsTrav_V13, VelMedicion, 56);
HIST_OFFSET(TConformEnsTrav_V13, TasaFuerza, 64);
HIST_OFFSET(TConformEnsTrav_V13, CantPtosReg, 72);
HIST_OFFSET(TConformEnsTrav_V13, PtosReg, 80);
HIST_OFFSET(TConformEnsTrav_V13, DistRegreso, 128);
HIST_OFFSET(TConformEnsTrav_V13, VelRegreso, 136);
HIST_OFFSET(TConformEnsTrav_V13, PuntoInsercion, 144);
HIST_OFFSET(TConformEnsTrav_V13, PuntoRemocion, 152);
HIST_OFFSET(TConformEnsTrav_V13, NroSensorExterno, 160);
HIST_OFFSET(TConformEnsTrav_V13, NombreSensorExterno, 164);
HIST_OFFSET(TConformEnsTrav_V13, ValorHeredado, 216);
static_assert(sizeof(TConformEnsTrav_V13) == 224);
