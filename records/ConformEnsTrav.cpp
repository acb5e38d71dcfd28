/*
 * Factory values for the static test block, and a bounded read of its fixed-size sensor name.
 */
#include "records/ConformEnsTrav.h"

#include <algorithm>
#include <iterator>

void TConformEnsTrav::PorDefecto() {
    Flags = kEnsTravCompresion | kEnsTravPosicionarFuerza | kEnsTravRegresoFinal;
    Tipo = kEnsTravFuerzaPosicion;
    FuerzaInicial = 1.0;
    PosicionInicial = 10;
    VelPosicionamiento = 4.0;
    Precarga = 20;
    RangoMedicion = 50;
    DeltaFuerzaRotura = 0.5;
    VelMedicion = 0.5;
    TasaFuerza = 0;
    CantPtosReg = 0;
    DistRegreso = 40;
    VelRegreso = 4.0;
}

AnsiString TConformEnsTrav::getNombreSensorExterno() const {
    // Searching no further than the array end caps the length at 50 when no terminator is present.
    const char* fin = std::find(std::begin(NombreSensorExterno), std::end(NombreSensorExterno), '\0');
    return AnsiString(NombreSensorExterno, static_cast<std::size_t>(fin - NombreSensorExterno));
}
