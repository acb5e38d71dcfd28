/*
 * Sets window captions by language; the remaining calls change nothing.
 */
#include "shell/vecinos/Graficos.h"

#include "platform/vcl/Form.h"
#include "records/Entorno.h"
#include "records/Textos.h"

TGraficos* Graficos = nullptr;

void TGraficos::CrearVentanas() {}

void TGraficos::DestruirVentanas() {}

void TGraficos::ActualizarIdioma() {
    // A missing Entorno, like a nonzero Idioma, selects the second block of names.
    const int idioma = Entorno && Entorno->Config.Idioma == 0 ? 0 : 1;
    // Empty slots are skipped; id 2 in the second block is entry kCantNombresGraficos + 2.
    for (int id = 0; id < kCantVentanasGraficos; ++id)
        if (Ventanas[id]) Ventanas[id]->setCaption(NombresGraficos[kCantNombresGraficos * idioma + id]);
}

bool TGraficos::ActualizarVentanasVisibles() {
    return false;
}

void TGraficos::ActualizarTitulosEjes() {}

void TGraficos::AplicarEscalas() {}

void TGraficos::BorrarSeriesTiempoReal() {}
