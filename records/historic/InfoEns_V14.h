/*
 * Holds the byte image of one version-14 record, with the same members at the same offsets as
 * version 13. Leer reads it whole and ConteosValidos checks its counts. ConvertirDeV13 relies on
 * the equal offsets to copy blocks of bytes, so a member moved in one struct and not in the other
 * would land in the wrong field.
 */
#pragma once
// Test information of version-14 files, 280 bytes: the layout of the current TInfoEns.

#include "platform/vcl/DateTime.h"
#include "records/historic/InfoEns_V13.h"

struct TInfoEns_V14 {
    std::uint32_t Flags = 1; // bit 0: samples kept
    std::int32_t TipoEnsayo = 0;
    std::int32_t NumEnsayo = 0;
    std::uint32_t Color = kColorAutomatico;
    double FechaHora = Now();
    double Duracion = 0;
    std::int32_t CantCiclos = 0;
    std::uint8_t Reservado36[4]{};
    double DesvMaxPos = 0;
    std::int32_t CicloDesvMaxPos = -1;
    std::uint8_t Reservado52[4]{};
    double DesvMaxNeg = 0;
    std::int32_t CicloDesvMaxNeg = -1;
    std::uint8_t Reservado68[4]{};
    double PosInicial = 0;
    double FuerzaInicial = 0;
    double DistPrecarga = 0;
    double FuerzaPrecarga = 0;
    double OffsetPosicion = 0;
    double OffsetFuerza = 0;
    double OffsetTiempo = 0; // s
    double OffsetSensorExterno = 0;
    // frequency
    std::uint32_t FlagsEnsDin = 0;
    // Named filler for bytes 140 to 143; it lies within the frequency block and is copied along
    // with it.
    std::uint8_t Reservado140[4]{};
    double CarreraEnsDin = 0;
    double PrecargaEnsDin = 0;
    double TempInicial = 0;
    double TempFinal = 0;
    // static
    std::int32_t ValorHeredado = 0;
    // Says how many slots of the two arrays below are in use; the conversion copies the arrays by
    // this count.
    std::int32_t CantPtosReg = 0;
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return ConteosResultadosValidos(TipoEnsayo, CantCiclos, CantPtosReg); }

    // Copies the first 136 bytes for any kind. Kind 0 adds the 40 bytes from 136 up to 176, and
    // kind 1 adds the static fields and the points in use. The group that does not belong to the
    // kind is left as it was, so its old bytes do not come over.
    void ConvertirDeV13(const TInfoEns_V13& v13);
};

HIST_OFFSET(TInfoEns_V14, TipoEnsayo, 4);
HIST_OFFSET(TInfoEns_V14, NumEnsayo, 8);
HIST_OFFSET(TInfoEns_V14, Color, 12);
HIST_OFFSET(TInfoEns_V14, FechaHora, 16);
HIST_OFFSET(TInfoEns_V14, Duracion, 24);
HIST_OFFSET(TInfoEns_V14, CantCiclos, 32);
HIST_OFFSET(TInfoEns_V14, DesvMaxPos, 40);
HIST_OFFSET(TInfoEns_V14, CicloDesvMaxPos, 48);
HIST_OFFSET(TInfoEns_V14, DesvMaxNeg, 56);
HIST_OFFSET(TInfoEns_V14, CicloDesvMaxNeg, 64);
HIST_OFFSET(TInfoEns_V14, PosInicial, 72);
HIST_OFFSET(TInfoEns_V14, FuerzaInicial, 80);
HIST_OFFSET(TInfoEns_V14, DistPrecarga, 88);
HIST_OFFSET(TInfoEns_V14, FuerzaPrecarga, 96);
HIST_OFFSET(TInfoEns_V14, OffsetPosicion, 104);
HIST_OFFSET(TInfoEns_V14, OffsetFuerza, 112);
HIST_OFFSET(TInfoEns_V14, OffsetTiempo, 120);
HIST_OFFSET(TInfoEns_V14, OffsetSensorExterno, 128);
HIST_OFFSET(TInfoEns_V14, FlagsEnsDin, 136);
HIST_OFFSET(TInfoEns_V14, CarreraEnsDin, 144);
HIST_OFFSET(TInfoEns_V14, PrecargaEnsDin, 152);
HIST_OFFSET(TInfoEns_V14, TempInicial, 160);
HIST_OFFSET(TInfoEns_V14, TempFinal, 168);
HIST_OFFSET(TInfoEns_V14, ValorHeredado, 176);
HIST_OFFSET(TInfoEns_V14, CantPtosReg, 180);
HIST_OFFSET(TInfoEns_V14, PosPtosReg, 184);
HIST_OFFSET(TInfoEns_V14, FuePtosReg, 232);
static_assert(sizeof(TInfoEns_V14) == 280);
