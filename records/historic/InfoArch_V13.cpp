/*
 * Carries the six version 12 file information fields into version 13 one for one.
 */
#include "records/historic/InfoArch_V13.h"

void TInfoArch_V13::ConvertirDeV12(const TInfoArch_V12& v) {
    Flags = v.Flags;
    Fecha = v.Fecha;
    ContadorEnsayos = v.ContadorEnsayos;
    Color = v.Color;
    CantEnsayos = v.CantEnsayos;
    CantEnsRechazados = v.CantEnsRechazados;
}
