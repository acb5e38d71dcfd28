/*
 * Describes the version 9 records by reusing the version 8 configuration and extending only the
 * results. A test-level record therefore keeps every version 8 offset and grows by 16 bytes at its
 * end, while the file-level record keeps its size.
 */
#pragma once
// Definition records of version 9 (file level 424 bytes, test level 608): the configuration part is that of
// version 8; the results gain the position and force at which the measurement started.

#include "records/historic/DefEnsayo_V8.h"

using TDefEnsayoConf_V9 = TDefEnsayoConf_V8;

// Down to FuePtosReg the fields repeat the version 8 results in order and size; a new field placed
// among them would shift the rest away from the file's layout.
struct TDefEnsayoRes_V9 {
    static constexpr bool kDefectosActuales = false;

    std::int32_t CantCiclos{};
    std::uint8_t Reservado428[4]{};
    double DesvMaxPos{};
    std::int32_t CicloDesvMaxPos{};
    std::uint8_t Reservado444[4]{};
    // frequency
    std::uint32_t FlagsEnsDin{};
    std::uint8_t Reservado452[4]{};
    double CarreraEnsDin{};
    double PrecargaEnsDin{};
    double TempInicial{};
    double TempFinal{};
    // static
    std::int32_t CantPtosReg{};
    std::uint8_t Reservado492[4]{};
    double PosPtosReg[6]{};
    double FuePtosReg[6]{};
    // both kinds
    double DistPrecarga{};   // mm
    // The last two doubles occupy bytes 592 to 607, which gives the total of 608.
    double FuerzaPrecarga{}; // kgf

    bool ConteosValidos(std::int32_t tipo) const {
        return ConteosResultadosValidos(tipo, CantCiclos, CantPtosReg);
    }
};

using TDefEnsayoArch_V9 = TDefEnsayoArch<TDefEnsayoConf_V9>;
using TDefEnsayoEns_V9 = TDefEnsayoEns<TDefEnsayoConf_V9, TDefEnsayoRes_V9>;

// The configuration offsets are already asserted for version 8, whose type is used here, so only
// the results are checked.
HIST_OFFSET(TDefEnsayoEns_V9, Res.CantCiclos, 424);
HIST_OFFSET(TDefEnsayoEns_V9, Res.DesvMaxPos, 432);
HIST_OFFSET(TDefEnsayoEns_V9, Res.CicloDesvMaxPos, 440);
HIST_OFFSET(TDefEnsayoEns_V9, Res.FlagsEnsDin, 448);
HIST_OFFSET(TDefEnsayoEns_V9, Res.CarreraEnsDin, 456);
HIST_OFFSET(TDefEnsayoEns_V9, Res.PrecargaEnsDin, 464);
HIST_OFFSET(TDefEnsayoEns_V9, Res.TempInicial, 472);
HIST_OFFSET(TDefEnsayoEns_V9, Res.TempFinal, 480);
HIST_OFFSET(TDefEnsayoEns_V9, Res.CantPtosReg, 488);
HIST_OFFSET(TDefEnsayoEns_V9, Res.PosPtosReg, 496);
HIST_OFFSET(TDefEnsayoEns_V9, Res.FuePtosReg, 544);
HIST_OFFSET(TDefEnsayoEns_V9, Res.DistPrecarga, 592);
HIST_OFFSET(TDefEnsayoEns_V9, Res.FuerzaPrecarga, 600);
static_assert(sizeof(TDefEnsayoArch_V9) == 424);
static_assert(sizeof(TDefEnsayoEns_V9) == 608);

// The configuration is an alias, so both parameters here have the same type and the compiler
// cannot catch swapped versions. At test level the result types differ.
void ConvertirArchivoV8aV9(const TDefEnsayoArch_V8& viejo, TDefEnsayoArch_V9& nuevo);
void ConvertirEnsayoV8aV9(const TDefEnsayoEns_V8& viejo, TDefEnsayoEns_V9& nuevo);
