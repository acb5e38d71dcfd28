/*
 * Fixes the byte layout of the version-6 records and declares the step that fills them from
 * version 5. Both halves of the test-level record grow: the configuration by the pre-cycling
 * block, the results by a flag word and two temperatures. Their order within the record matters,
 * because the offsets are checked one by one. Version 7 takes these records as its input and
 * reuses the results type.
 */
#pragma once
// Definition records of version 6 (file level 384 bytes, test level 560): pre-cycling, the zeroing frequency
// of the pressurized test and the measured temperatures appear; the static direction code is inverted.

#include "records/historic/DefEnsayo_V5.h"

// Up to DesvMaxCarrera the fields sit at the same offsets as in version 5; the pre-cycling fields
// are inserted there and push the static block from 232 to 280.
struct TDefEnsayoConf_V6 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t TipoEnsayo{};
    std::uint8_t Reservado36[4]{};
    // frequency
    std::uint32_t FlagsFrec{};
    std::int32_t CantCiclosProm{};
    std::int32_t CantBarridos{};
    std::uint8_t Reservado52[4]{};
    TFilaBarrido_V4a11 Filas[10]{};
    double Carrera{};
    double DesvMaxCarrera{};
    std::int32_t TipoPreciclado{}; // 0 cycles, 1 time, 2 temperature
    // Aligns the doubles that follow: 232 + 4 + 4 = 240.
    std::uint8_t Reservado236[4]{};
    double Preciclado{};
    double CiclosPreciclado{};
    double TiempoPreciclado{}; // s
    double TempPreciclado{};   // °C
    double FrecCerado{};       // Hz
    // static
    std::int32_t ModoInicio{};
    std::int32_t Sentido{}; // 0 compression, 1 traction
    double ValorInicio{};
    double RangoMedicion{};
    std::int32_t CantPtosReg{};
    // PtosReg starts at 312, so 304 + 4 needs these four bytes.
    std::uint8_t Reservado308[4]{};
    double PtosReg[6]{};
    // both kinds
    std::uint8_t CurvaMaestra{};
    std::uint8_t Reservado361[7]{};
    double UmbralDisp{};
    std::int32_t IntervAlmac{};
    std::uint8_t Reservado380[4]{};

    bool ConteosValidos() const { return ConteosConfValidos(*this); }
};

// Also the results part of version 7.
struct TDefEnsayoRes_V6 {
    // Members start at zero, so bit 0 of FlagsEnsDin is clear until somebody sets it.
    static constexpr bool kDefectosActuales = false;

    std::int32_t CantCiclos{};
    std::uint8_t Reservado388[4]{};
    double DesvMaxPos{};
    std::int32_t CicloDesvMaxPos{};
    std::uint8_t Reservado404[4]{};
    // frequency
    std::uint32_t FlagsEnsDin{}; // bit 0: temperatures measured
    // The flag word at 408 takes 4 bytes and these 4 more bring CarreraEnsDin to 416.
    std::uint8_t Reservado412[4]{};
    double CarreraEnsDin{};
    double PrecargaEnsDin{};
    double TempInicial{};
    double TempFinal{};
    // static
    double PosicionResultado{};
    // Count for both arrays below, separate from Conf.CantPtosReg.
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado460[4]{};
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    // The kind is an argument because it is stored in the configuration, not here.
    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V6 = TDefEnsayoArch<TDefEnsayoConf_V6>;
using TDefEnsayoEns_V6 = TDefEnsayoEns<TDefEnsayoConf_V6, TDefEnsayoRes_V6>;

// These offsets belong to the test-level record, and the ones of Res serve version 7 too, where
// the results start at the same place.
HIST_OFFSET(TDefEnsayoEns_V6, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.FlagsFrec, 40);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.CantCiclosProm, 44);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.CantBarridos, 48);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.Filas, 56);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.Carrera, 216);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.DesvMaxCarrera, 224);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.TipoPreciclado, 232);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.Preciclado, 240);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.CiclosPreciclado, 248);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.TiempoPreciclado, 256);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.TempPreciclado, 264);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.FrecCerado, 272);
// Start mode first, direction second; version 7 has the direction flags at 280 and the mode at
// 284.
HIST_OFFSET(TDefEnsayoEns_V6, Conf.ModoInicio, 280);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.Sentido, 284);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.ValorInicio, 288);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.RangoMedicion, 296);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.CantPtosReg, 304);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.PtosReg, 312);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.CurvaMaestra, 360);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.UmbralDisp, 368);
HIST_OFFSET(TDefEnsayoEns_V6, Conf.IntervAlmac, 376);
HIST_OFFSET(TDefEnsayoEns_V6, Res.CantCiclos, 384);
HIST_OFFSET(TDefEnsayoEns_V6, Res.DesvMaxPos, 392);
HIST_OFFSET(TDefEnsayoEns_V6, Res.CicloDesvMaxPos, 400);
HIST_OFFSET(TDefEnsayoEns_V6, Res.FlagsEnsDin, 408);
HIST_OFFSET(TDefEnsayoEns_V6, Res.CarreraEnsDin, 416);
HIST_OFFSET(TDefEnsayoEns_V6, Res.PrecargaEnsDin, 424);
HIST_OFFSET(TDefEnsayoEns_V6, Res.TempInicial, 432);
HIST_OFFSET(TDefEnsayoEns_V6, Res.TempFinal, 440);
HIST_OFFSET(TDefEnsayoEns_V6, Res.PosicionResultado, 448);
HIST_OFFSET(TDefEnsayoEns_V6, Res.CantPtosReg, 456);
HIST_OFFSET(TDefEnsayoEns_V6, Res.PosPtosReg, 464);
HIST_OFFSET(TDefEnsayoEns_V6, Res.FuePtosReg, 512);
// The configuration grows by 48 bytes over version 5: 4 for TipoPreciclado, 4 reserved and five
// doubles, 336 + 48 = 384.
static_assert(sizeof(TDefEnsayoArch_V6) == 384);
// The results grow by 24, from 152 to 176 bytes, so 384 + 176 = 560.
static_assert(sizeof(TDefEnsayoEns_V6) == 560);

void ConvertirArchivoV5aV6(const TDefEnsayoArch_V5& viejo, TDefEnsayoArch_V6& nuevo);
void ConvertirEnsayoV5aV6(const TDefEnsayoEns_V5& viejo, TDefEnsayoEns_V6& nuevo);
