/*
 * Fixes the byte layout of the version-4 records, which the version-5 converter takes as its
 * input. The configuration carries the fields of both test kinds, and TipoEnsayo says which block
 * applies. The test-level record puts the results right behind the configuration, with a point
 * count of their own. Members start at zero instead of at working defaults.
 */
#pragma once
// Definition records of version 4 (file level 312 bytes, test level 464).

#include "records/historic/DefEnsayo.h"

struct TDefEnsayoConf_V4 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t TipoEnsayo{}; // 0 frequency, 1 static
    std::uint8_t Reservado36[4]{};
    // frequency
    std::int32_t CantCiclosProm{};
    // Number of rows of Filas in use; the version-5 converter passes it as the count when it
    // copies them.
    std::int32_t CantBarridos{};
    TFilaBarrido_V4a11 Filas[10]{};
    // static
    std::int32_t ModoInicio{}; // 0..5
    // Recoded on the way up: 1 stays 1 in version 5, becomes 0 in version 6 and turns into flag
    // value 3 in version 7.
    std::int32_t Sentido{};    // 1 compression
    double ValorInicio{};
    double RangoMedicion{};
    std::int32_t CantPtosReg{};
    // Brings PtosReg to a multiple of 8: 232 + 4 + 4 = 240.
    std::uint8_t Reservado236[4]{};
    double PtosReg[6]{};
    // both kinds
    std::uint8_t CurvaMaestra{};
    std::uint8_t Reservado289[7]{};
    double UmbralDisp{};
    std::int32_t IntervAlmac{};
    std::uint8_t Reservado308[4]{};

    bool ConteosValidos() const { return ConteosConfValidos(*this); }
};

struct TDefEnsayoRes_V4 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t CantCiclos{};
    std::uint8_t Reservado316[4]{};
    double DesvMaxPos{};
    std::int32_t CicloDesvMaxPos{};
    std::uint8_t Reservado332[4]{};
    // frequency
    double CarreraEnsDin{};
    double PrecargaEnsDin{};
    // static
    double PosicionResultado{}; // needed only to turn start modes 2 and 3 into a preload
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado364[4]{};
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    // The kind has to come from Conf.TipoEnsayo, as the results hold no copy of it.
    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V4 = TDefEnsayoArch<TDefEnsayoConf_V4>;
using TDefEnsayoEns_V4 = TDefEnsayoEns<TDefEnsayoConf_V4, TDefEnsayoRes_V4>;

HIST_OFFSET(TDefEnsayoEns_V4, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.CantCiclosProm, 40);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.CantBarridos, 44);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.Filas, 48);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.ModoInicio, 208);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.Sentido, 212);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.ValorInicio, 216);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.RangoMedicion, 224);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.CantPtosReg, 232);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.PtosReg, 240);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.CurvaMaestra, 288);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.UmbralDisp, 296);
HIST_OFFSET(TDefEnsayoEns_V4, Conf.IntervAlmac, 304);
// The results start where the file-level record ends, at 312, and take 152 bytes up to 464.
HIST_OFFSET(TDefEnsayoEns_V4, Res.CantCiclos, 312);
HIST_OFFSET(TDefEnsayoEns_V4, Res.DesvMaxPos, 320);
HIST_OFFSET(TDefEnsayoEns_V4, Res.CicloDesvMaxPos, 328);
HIST_OFFSET(TDefEnsayoEns_V4, Res.CarreraEnsDin, 336);
HIST_OFFSET(TDefEnsayoEns_V4, Res.PrecargaEnsDin, 344);
HIST_OFFSET(TDefEnsayoEns_V4, Res.PosicionResultado, 352);
HIST_OFFSET(TDefEnsayoEns_V4, Res.CantPtosReg, 360);
HIST_OFFSET(TDefEnsayoEns_V4, Res.PosPtosReg, 368);
HIST_OFFSET(TDefEnsayoEns_V4, Res.FuePtosReg, 416);
static_assert(sizeof(TDefEnsayoArch_V4) == 312);
static_assert(sizeof(TDefEnsayoEns_V4) == 464);
