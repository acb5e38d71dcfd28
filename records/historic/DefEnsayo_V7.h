/*
 * Fixes the byte layout of the version-7 records and declares the step that fills them from
 * version 6. The results type is the version-6 one under a new name, so a change there changes
 * both versions. Both record sizes are equal to those of version 6, so a size cannot tell the two
 * apart: the version has to be known before the bytes are read.
 */
#pragma once
// Definition records of version 7 (file level 384 bytes, test level 560): the static direction code becomes a
// flag word (bit 0 compression, bit 1 return) and changes places with the start mode.

#include "records/historic/DefEnsayo_V6.h"

// Differs from version 6 in just two fields, at 280 and 284; everything around them keeps its
// offset.
struct TDefEnsayoConf_V7 {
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
    std::int32_t TipoPreciclado{};
    std::uint8_t Reservado236[4]{};
    double Preciclado{};
    double CiclosPreciclado{};
    double TiempoPreciclado{};
    double TempPreciclado{};
    double FrecCerado{};
    // static
    std::uint32_t FlagsEstatico{}; // bit 0 compression, bit 1 return
    // Stays beside ValorInicio and still uses the start mode codes of version 4, which the
    // converters pass on unchanged.
    std::int32_t ModoInicio{};
    double ValorInicio{};
    double RangoMedicion{};
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado308[4]{};
    double PtosReg[6]{};
    // both kinds
    std::uint8_t CurvaMaestra{};
    std::uint8_t Reservado361[7]{};
    double UmbralDisp{};
    std::int32_t IntervAlmac{};
    std::uint8_t Reservado380[4]{};

    // Reads the kind and the counts from this record, so it takes no argument.
    bool ConteosValidos() const { return ConteosConfValidos(*this); }
};

using TDefEnsayoRes_V7 = TDefEnsayoRes_V6;
using TDefEnsayoArch_V7 = TDefEnsayoArch<TDefEnsayoConf_V7>;
using TDefEnsayoEns_V7 = TDefEnsayoEns<TDefEnsayoConf_V7, TDefEnsayoRes_V7>;

HIST_OFFSET(TDefEnsayoEns_V7, Conf.TipoEnsayo, 32);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.FlagsFrec, 40);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.CantCiclosProm, 44);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.CantBarridos, 48);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.Filas, 56);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.Carrera, 216);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.DesvMaxCarrera, 224);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.TipoPreciclado, 232);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.Preciclado, 240);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.CiclosPreciclado, 248);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.TiempoPreciclado, 256);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.TempPreciclado, 264);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.FrecCerado, 272);
// These two lines guard the swap: with the fields in the version-6 order the sizes would still
// match.
HIST_OFFSET(TDefEnsayoEns_V7, Conf.FlagsEstatico, 280);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.ModoInicio, 284);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.ValorInicio, 288);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.RangoMedicion, 296);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.CantPtosReg, 304);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.PtosReg, 312);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.CurvaMaestra, 360);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.UmbralDisp, 368);
HIST_OFFSET(TDefEnsayoEns_V7, Conf.IntervAlmac, 376);
// One check is enough for the results: their inner layout is covered by the version-6 checks, as
// the type is the same and starts at the same offset.
HIST_OFFSET(TDefEnsayoEns_V7, Res.CantCiclos, 384);
static_assert(sizeof(TDefEnsayoArch_V7) == 384);
static_assert(sizeof(TDefEnsayoEns_V7) == 560);

void ConvertirArchivoV6aV7(const TDefEnsayoArch_V6& viejo, TDefEnsayoArch_V7& nuevo);
void ConvertirEnsayoV6aV7(const TDefEnsayoEns_V6& viejo, TDefEnsayoEns_V7& nuevo);
