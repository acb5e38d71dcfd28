/*
 * Holds the byte image of one version-13 record, read whole by Leer and checked by ConteosValidos.
 * ConvertirDeV12 fills it from the previous layout: the first 120 bytes are copied as they lie,
 * and the fields behind them one by one because they sit 16 bytes further on. A change to a member
 * before OffsetTiempo therefore has to fit the version-12 struct too.
 */
#pragma once
// Test information of version-13 files, 280 bytes: the layout of the current TInfoEns.

#include "platform/vcl/DateTime.h"
#include "records/historic/InfoEns_V12.h"

struct TInfoEns_V13 {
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
    // This and the next field take bytes 120 to 135, which push FlagsEnsDin from 120 to 136. A
    // record converted from version 12 has zero in both.
    double OffsetTiempo = 0; // s
    double OffsetSensorExterno = 0;
    // frequency
    std::uint32_t FlagsEnsDin = 0;
    // Fills bytes 140 to 143, so that the double behind it starts at a multiple of 8, at 144.
    std::uint8_t Reservado140[4]{};
    double CarreraEnsDin = 0;
    double PrecargaEnsDin = 0;
    double TempInicial = 0;
    double TempFinal = 0;
    // static
    std::int32_t ValorHeredado = 0;
    std::int32_t CantPtosReg = 0;
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    bool Leer(std::FILE* f) { return hist::LeerImagen(f, *this); }
    bool ConteosValidos() const { return ConteosResultadosValidos(TipoEnsayo, CantCiclos, CantPtosReg); }

    // The kind comes from v12 itself, and just the result group of that kind is copied; the other
    // group keeps what this record held.
    void ConvertirDeV12(const TInfoEns_V12& v12);
};

HIST_OFFSET(TInfoEns_V13, TipoEnsayo, 4);
HIST_OFFSET(TInfoEns_V13, NumEnsayo, 8);
HIST_OFFSET(TInfoEns_V13, Color, 12);
HIST_OFFSET(TInfoEns_V13, FechaHora, 16);
HIST_OFFSET(TInfoEns_V13, Duracion, 24);
HIST_OFFSET(TInfoEns_V13, CantCiclos, 32);
HIST_OFFSET(TInfoEns_V13, DesvMaxPos, 40);
HIST_OFFSET(TInfoEns_V13, CicloDesvMaxPos, 48);
HIST_OFFSET(TInfoEns_V13, DesvMaxNeg, 56);
HIST_OFFSET(TInfoEns_V13, CicloDesvMaxNeg, 64);
HIST_OFFSET(TInfoEns_V13, PosInicial, 72);
HIST_OFFSET(TInfoEns_V13, FuerzaInicial, 80);
HIST_OFFSET(TInfoEns_V13, DistPrecarga, 88);
HIST_OFFSET(TInfoEns_V13, FuerzaPrecarga, 96);
HIST_OFFSET(TInfoEns_V13, OffsetPosicion, 104);
HIST_OFFSET(TInfoEns_V13, OffsetFuerza, 112);
HIST_OFFSET(TInfoEns_V13, OffsetTiempo, 120);
HIST_OFFSET(TInfoEns_V13, OffsetSensorExterno, 128);
HIST_OFFSET(TInfoEns_V13, FlagsEnsDin, 136);
HIST_OFFSET(TInfoEns_V13, CarreraEnsDin, 144);
HIST_OFFSET(TInfoEns_V13, PrecargaEnsDin, 152);
HIST_OFFSET(TInfoEns_V13, TempInicial, 160);
HIST_OFFSET(TInfoEns_V13, TempFinal, 168);
HIST_OFFSET(TInfoEns_V13, ValorHeredado, 176);
HIST_OFFSET(TInfoEns_V13, CantPtosReg, 180);
HIST_OFFSET(TInfoEns_V13, PosPtosReg, 184);
HIST_OFFSET(TInfoEns_V13, FuePtosReg, 232);
// 232 + 6 * 8 = 280, that is the 264 bytes of version 12 and the two inserted doubles.
static_assert(sizeof(TInfoEns_V13) == 280);
