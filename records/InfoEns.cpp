/*
 * Sets a test record to its defaults and upgrades a version 14 record into it. The upgrade copies
 * the common head as bytes, then chooses the results by the old test type; whatever it skips keeps
 * the constructor's values.
 */
#include "records/InfoEns.h"

#include "platform/vcl/DateTime.h"
#include "records/ConfigEns.h"
#include "records/historic/InfoEns_V14.h"

#include <cstddef>
#include <cstring>

void TInfoEns::PorDefecto() {
    Flags = kInfoEnsConDatos;
    TipoEnsayo = 0;
    NumEnsayo = 0;
    Color = kColorAutomatico;
    FechaHora = Now();
    Duracion = 0;
    CantCiclos = 0;
    DesvMaxPos = 0;
    CicloDesvMaxPos = -1;
    DesvMaxNeg = 0;
    CicloDesvMaxNeg = -1;
    PosInicial = 0;
    FuerzaInicial = 0;
    DistPrecarga = 0;
    FuerzaPrecarga = 0;
    OffsetPosicion = 0;
    OffsetFuerza = 0;
    OffsetTiempo = 0;
    OffsetSensorExterno = 0;
    FlagsEnsDin = 0;
    CarreraEnsDin = 0;
    PrecargaEnsDin = 0;
    TempInicial = 0;
    TempFinal = 0;
    ValorHeredado = 0;
    CantPtosReg = 0;
}

// The same layout: the common bytes and the frequency results go over as they lie.
static_assert(sizeof(TInfoEns) == sizeof(TInfoEns_V14) &&
              offsetof(TInfoEns, FlagsEnsDin) == offsetof(TInfoEns_V14, FlagsEnsDin) &&
              offsetof(TInfoEns, ValorHeredado) == offsetof(TInfoEns_V14, ValorHeredado));

void TInfoEns::ConvertirDeV14(const TInfoEns_V14& v) {
    // Bytes 0 to 135, reserved ones included.
    std::memcpy(static_cast<void*>(this), &v, offsetof(TInfoEns, FlagsEnsDin));
    if (v.TipoEnsayo == kEnsayoFrecuencia) {
        // The 40 bytes from 136 to 175: flags, reserved bytes, stroke, preload and both
        // temperatures. The static test's fields after them stay at their defaults.
        std::memcpy(static_cast<void*>(&FlagsEnsDin), &v.FlagsEnsDin,
                    offsetof(TInfoEns, ValorHeredado) - offsetof(TInfoEns, FlagsEnsDin));
    } else if (v.TipoEnsayo == kEnsayoEstatico) {
        ValorHeredado = v.ValorHeredado;
        // Taken over as it stands; LeerBloqueEnsayo refuses a count outside 0 to 6 after the
        // upgrade.
        CantPtosReg = v.CantPtosReg;
        hist::CopiarEnUso(v.PosPtosReg, PosPtosReg, v.CantPtosReg);
        hist::CopiarEnUso(v.FuePtosReg, FuePtosReg, v.CantPtosReg);
    }
}
