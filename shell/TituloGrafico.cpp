/*
 * Finds graph windows by id and gives their captions, falling back to the name table.
 */
#include "shell/TituloGrafico.h"

#include "charts/Graficos.h"
#include "platform/vcl/Form.h"
#include "records/Textos.h"
#include "shell/Comun.h"

namespace shell {

TForm* VentanaGrafico(int id) {
    if (id < 0 || id >= kCantVentanasGraficos) return nullptr;
    return VentanasGraficos[id];
}

AnsiString TituloGrafico(int id) {
    if (TForm* ventana = VentanaGrafico(id)) return ventana->getCaption();
    if (id < 0 || id >= kCantNombresGraficos) return AnsiString();
    // Names lie in one block per language: id 3 in language 1 is entry kCantNombresGraficos + 3.
    return NombresGraficos[kCantNombresGraficos * Idioma() + id];
}

} // namespace shell
