/*
 * Carries version 13 file information into version 14 one for one, without touching the reserved
 * bytes.
 */
#include "records/historic/InfoArch_V14.h"

void TInfoArch_V14::ConvertirDeV13(const TInfoArch_V13& v) {
    Flags = v.Flags;
    Fecha = v.Fecha;
    ContadorEnsayos = v.ContadorEnsayos;
    Color = v.Color;
    CantEnsayos = v.CantEnsayos;
    CantEnsRechazados = v.CantEnsRechazados;
}
