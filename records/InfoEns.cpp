#include "records/InfoEns.h"

#include "platform/vcl/DateTime.h"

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
