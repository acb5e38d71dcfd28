#include "records/historic/InfoEns_V13.h"

#include <cstring>

// Both layouts agree up to the plot offsets; version 13 inserts the time and external-sensor offsets there.
static_assert(offsetof(TInfoEns_V12, FlagsEnsDin) == 120 && offsetof(TInfoEns_V13, OffsetTiempo) == 120);

void TInfoEns_V13::ConvertirDeV12(const TInfoEns_V12& v) {
    std::memcpy(this, &v, 120);
    OffsetTiempo = 0;
    OffsetSensorExterno = 0;
    if (v.TipoEnsayo == 0) {
        FlagsEnsDin = v.FlagsEnsDin;
        CarreraEnsDin = v.CarreraEnsDin;
        PrecargaEnsDin = v.PrecargaEnsDin;
        TempInicial = v.TempInicial;
        TempFinal = v.TempFinal;
    } else if (v.TipoEnsayo == 1) {
        ValorHeredado = v.ValorHeredado;
        CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, FuePtosReg, v.CantPtosReg);
    }
}
