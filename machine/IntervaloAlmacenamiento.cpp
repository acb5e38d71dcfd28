/*
 * Thins out stored samples by looking back at the last test of a file, whose number is the running
 * count less one.
 */
#include "machine/IntervaloAlmacenamiento.h"

#include "records/Archivo.h"
#include "records/Ensayo.h"

#include <algorithm>

bool DescartaMuestrasPrevio(std::int32_t ultimoEnsayo, std::int32_t intervalo) {
    // With interval 5, test 7 loses its samples and test 10 keeps them; an empty file gives -1 and
    // drops nothing.
    return ultimoEnsayo > 0 && ultimoEnsayo % std::max(intervalo, 1) != 0;
}

void AplicarIntervaloAlmacenamiento(TArchivo& archivo) {
    const std::int32_t ultimo = archivo.Info.ContadorEnsayos - 1;
    if (!DescartaMuestrasPrevio(ultimo, archivo.Config.IntervAlmac)) return;
    TEnsayo* previo = archivo.getEnsayo(ultimo);
    if (!previo || previo->EsRechazado()) return;
    previo->DescartarDatos();
    previo->BorrarDelArbol();
}
