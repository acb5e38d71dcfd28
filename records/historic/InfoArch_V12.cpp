/*
 * Builds version 12 file information from a version 11 head, reducing ConfigValida to bit 0: any
 * nonzero value sets it.
 */
#include "records/historic/InfoArch_V12.h"

void TInfoArch_V12::ConvertirDeV11(const TDefEnsayoArch_V11& v) {
    Flags = v.Cab.ConfigValida != 0 ? 1u : 0u;
    Fecha = v.Cab.Fecha;
    ContadorEnsayos = v.Cab.ContadorEnsayos;
    Color = static_cast<std::uint32_t>(v.Cab.Color);
    CantEnsayos = v.Cab.CantEnsayos;
    CantEnsRechazados = v.Cab.CantEnsRechazados;
}
