/*
 * Takes the slot index and the pointer together once, then hands the pointer out only while that
 * slot still holds it.
 */
#include "setup_dialogs/MaquinaVentana.h"

#include "records/Entorno.h"

TMaquinaVentana::TMaquinaVentana() {
    const int i = Entorno ? Entorno->Config.MaquinaActiva : 0;
    if (i < 0 || i >= 4) return;
    Indice = i;
    Maquina = Maquinas[i];
}

TMaquina* TMaquinaVentana::get() const {
    return Maquina && Indice >= 0 && Maquinas[Indice] == Maquina ? Maquina : nullptr;
}
