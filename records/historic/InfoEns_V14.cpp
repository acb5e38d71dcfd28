#include "records/historic/InfoEns_V14.h"

#include <cstring>

// The same layout: the common bytes and the frequency results go over as they lie.
void TInfoEns_V14::ConvertirDeV13(const TInfoEns_V13& v) {
    std::memcpy(this, &v, offsetof(TInfoEns_V13, FlagsEnsDin));
    if (v.TipoEnsayo == 0) {
        std::memcpy(&FlagsEnsDin, &v.FlagsEnsDin,
                    offsetof(TInfoEns_V13, ValorHeredado) - offsetof(TInfoEns_V13, FlagsEnsDin));
    } else if (v.TipoEnsayo == 1) {
        ValorHeredado = v.ValorHeredado;
        CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, FuePtosReg, v.CantPtosReg);
    }
}
