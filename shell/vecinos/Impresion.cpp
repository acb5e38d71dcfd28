/*
 * Counts print calls, and separately those made while DialogConfigImpresion is set.
 */
#include "shell/vecinos/Impresion.h"

#include "shell/DialogConfigImpresion.h"

TImpresion* Impresion = nullptr;

void TImpresion::Imprimir() {
    ++Llamadas;
    if (DialogConfigImpresion) ++LlamadasConDialogo;
}
