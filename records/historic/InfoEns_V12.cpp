/*
 * Builds a version-12 record from a version-11 test definition field by field, the identification
 * from Cab and the results from Res. The caller's tipoEnsayo picks the group copied, 0 for the
 * frequency results and 1 for the static points; with another value neither is copied, and a group
 * not picked keeps what the record already held.
 */
#include "records/historic/InfoEns_V12.h"

void TInfoEns_V12::ConvertirDeV11(const TDefEnsayoEns_V11& v, std::int32_t tipoEnsayo) {
    const TDefEnsayoRes_V11& r = v.Res;
    Flags = v.Cab.Flags;
    TipoEnsayo = tipoEnsayo;
    NumEnsayo = v.Cab.NumEnsayo;
    Color = static_cast<std::uint32_t>(v.Cab.Color);
    FechaHora = v.Cab.FechaHora;
    Duracion = v.Cab.Duracion;
    CantCiclos = r.CantCiclos;
    DesvMaxPos = r.DesvMaxPos;
    CicloDesvMaxPos = r.CicloDesvMaxPos;
    DesvMaxNeg = r.DesvMaxNeg;
    CicloDesvMaxNeg = r.CicloDesvMaxNeg;
    // Set to zero rather than left alone, so a record filled earlier does not keep its old start
    // values.
    PosInicial = 0;
    FuerzaInicial = 0;
    DistPrecarga = r.DistPrecarga;
    FuerzaPrecarga = r.FuerzaPrecarga;
    OffsetPosicion = r.OffsetPosicion;
    OffsetFuerza = r.OffsetFuerza;
    if (tipoEnsayo == 0) {
        FlagsEnsDin = r.FlagsEnsDin;
        CarreraEnsDin = r.CarreraEnsDin;
        PrecargaEnsDin = r.PrecargaEnsDin;
        TempInicial = r.TempInicial;
        TempFinal = r.TempFinal;
    } else if (tipoEnsayo == 1) {
        ValorHeredado = r.ValorHeredado;
        CantPtosReg = r.CantPtosReg;
        hist::CopiarEnUso(r.PosPtosReg, PosPtosReg, r.CantPtosReg);
        hist::CopiarEnUso(r.FuePtosReg, FuePtosReg, r.CantPtosReg);
    }
}
