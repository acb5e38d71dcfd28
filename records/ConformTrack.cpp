/*
 * Resets the curve-tracking block to its defaults.
 */
#include "records/ConformTrack.h"

void TConformTrack::PorDefecto() {
    Flags = 0;
    CantColumnas = 1;
    // All four columns are reset, so raising CantColumnas later exposes no stale values.
    for (int i = 0; i < kMaxColumnas; ++i) {
        TablasSin[i].PorDefecto();
        CantMuestras[i] = 0;
        TiempoSampleo[i] = 0.0;
        Offset[i] = 0.0;
        FactorCompensacion[i] = 0.0;
    }
    VelPosicionamiento = 1.0;
    PosicionFinal = 20;
    FrecPreciclado = 1.0;
    CarreraPreciclado = 5.0;
    TiempoPreciclado = 5.0;
    CantMuestrasPreciclado = 0;
}
