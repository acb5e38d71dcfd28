/*
 * Fixes the byte layout of the version-5 records and declares the step that fills them from
 * version 4. The new settings all belong to the frequency block, so the static block and the
 * results keep their fields and order and just move back. Version 6 takes these records as its
 * input.
 */
#pragma once
// Definition records of version 5 (file level 336 bytes, test level 488): frequency flags, stroke and stroke
// check appear.

#include "records/historic/DefEnsayo_V4.h"

struct TDefEnsayoConf_V5 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t TipoEnsayo{};
    std::uint8_t Reservado36[4]{};
    // frequency
    std::uint32_t FlagsFrec{};
    std::int32_t CantCiclosProm{};
    std::int32_t CantBarridos{};
    // FlagsFrec and two counts occupy 40 to 51; these four bytes bring Filas to 56, a multiple of
    // 8.
    std::uint8_t Reservado52[4]{};
    TFilaBarrido_V4a11 Filas[10]{};
    // Zero in records raised from version 4, which had no stroke field.
    double Carrera{};        // mm
    double DesvMaxCarrera{}; // fraction
    // static
    std::int32_t ModoInicio{};
    // Same code as in version 4; the step to version 6 inverts it.
    std::int32_t Sentido{}; // 1 compression
    double ValorInicio{};
    double RangoMedicion{};
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado260[4]{};
    double PtosReg[6]{};
    // both kinds
    std::uint8_t CurvaMaestra{};
    std::uint8_t Reservado313[7]{};
    double UmbralDisp{};
    std::int32_t IntervAlmac{};
    std::uint8_t Reservado332[4]{};

    bool ConteosValidos() const { return ConteosConfValidos(*this); }
};

// Laid out like the version-4 results, 152 bytes in both, but 24 bytes further on: 488 - 336 = 464
// - 312 = 152.
struct TDefEnsayoRes_V5 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t CantCiclos{};
    std::uint8_t Reservado340[4]{};
    double DesvMaxPos{};
    std::int32_t CicloDesvMaxPos{};
    std::uint8_t Reservado356[4]{};
    double CarreraEnsDin{};
    double PrecargaEnsDin{};
    double PosicionResultado{};
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado388[4]{};
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};

    // The caller supplies the kind from the configuration, since the results do not hold it.
    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V5 = TDefEnsayoArch<TDefEnsayoConf_V5>;
using TDefEnsayoEns_V5 = TDefEnsayoEns<TDefEnsayoConf_V5, TDefEnsayoRes_V5>;

// The offsets are those of the test-level record; from Filas on, each field of version 4 has
// moved.
HIST_OFFSET(TDefEnsayoEns_V5, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.FlagsFrec, 40);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.CantCiclosProm, 44);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.CantBarridos, 48);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.Filas, 56);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.Carrera, 216);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.DesvMaxCarrera, 224);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.ModoInicio, 232);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.Sentido, 236);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.ValorInicio, 240);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.RangoMedicion, 248);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.CantPtosReg, 256);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.PtosReg, 264);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.CurvaMaestra, 312);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.UmbralDisp, 320);
HIST_OFFSET(TDefEnsayoEns_V5, Conf.IntervAlmac, 328);
HIST_OFFSET(TDefEnsayoEns_V5, Res.CantCiclos, 336);
HIST_OFFSET(TDefEnsayoEns_V5, Res.DesvMaxPos, 344);
HIST_OFFSET(TDefEnsayoEns_V5, Res.CicloDesvMaxPos, 352);
HIST_OFFSET(TDefEnsayoEns_V5, Res.CarreraEnsDin, 360);
HIST_OFFSET(TDefEnsayoEns_V5, Res.PrecargaEnsDin, 368);
HIST_OFFSET(TDefEnsayoEns_V5, Res.PosicionResultado, 376);
HIST_OFFSET(TDefEnsayoEns_V5, Res.CantPtosReg, 384);
HIST_OFFSET(TDefEnsayoEns_V5, Res.PosPtosReg, 392);
HIST_OFFSET(TDefEnsayoEns_V5, Res.FuePtosReg, 440);
// The growth from 312 to 336 is FlagsFrec and Reservado52 with 8 bytes together, plus 16 for the
// two new doubles.
static_assert(sizeof(TDefEnsayoArch_V5) == 336);
static_assert(sizeof(TDefEnsayoEns_V5) == 488);

void ConvertirArchivoV4aV5(const TDefEnsayoArch_V4& viejo, TDefEnsayoArch_V5& nuevo);
void ConvertirEnsayoV4aV5(const TDefEnsayoEns_V4& viejo, TDefEnsayoEns_V5& nuevo);
