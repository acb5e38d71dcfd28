/*
 * Widens a 40-byte cycle record to the 120-byte one: the old bytes become its front, and the named
 * fields behind them get defaults.
 */
#include "records/historic/InfoCic_V13.h"

#include <algorithm>
#include <cstring>
#include <iterator>

void TInfoCic_V13::ConvertirDeV4a12(const TInfoCic_V4a12& v) {
    // Valid only while both layouts agree in their first 40 bytes.
    std::memcpy(static_cast<void*>(this), &v, sizeof v);
    std::fill(std::begin(Nombre), std::end(Nombre), '\0');
    Carrera = 1.0;
    NumPaso = 0;
    IdxFila = 0;
    CicloFila = 0;
    CiclosFila = 1;
}
