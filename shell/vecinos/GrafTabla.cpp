/*
 * Tracks each column's visibility, shown width and remembered width in parallel arrays. Hiding
 * saves the shown width and zeroes it; showing restores it. Lookups check the index first, so a
 * bad one gives false, empty text or 0.
 */
#include "shell/vecinos/GrafTabla.h"

#include "platform/vcl/SysUtils.h"

TGrafTabla* GrafTabla = nullptr;

namespace {
bool ColumnaValida(int columna) {
    return columna >= 0 && columna < kCantColumnasGrafTabla;
}
} // namespace

TGrafTabla::TGrafTabla() {
    for (int i = 0; i < kCantColumnasGrafTabla; ++i) {
        ColVisible[i] = true;
        ColAncho[i] = 50;
        Ancho[i] = 50;
    }
}

void TGrafTabla::GuardarAnchoColumnas() {}

bool TGrafTabla::getColumnaVisible(int columna) const {
    return ColumnaValida(columna) && ColVisible[columna];
}

AnsiString TGrafTabla::getNombreColumna(int columna) const {
    return ColumnaValida(columna) ? Format("Columna %d", columna) : AnsiString();
}

void TGrafTabla::OcultarColumna(int columna) {
    // A repeated hide must stop here: after 50 was saved, it would overwrite it with the 0 now in
    // Ancho.
    if (!ColumnaValida(columna) || !ColVisible[columna]) return;
    ColAncho[columna] = Ancho[columna];
    Ancho[columna] = 0;
    ColVisible[columna] = false;
}

void TGrafTabla::MostrarColumna(int columna) {
    if (!ColumnaValida(columna) || ColVisible[columna]) return;
    Ancho[columna] = ColAncho[columna];
    ColVisible[columna] = true;
}

int TGrafTabla::getAnchoColumna(int columna) const {
    return ColumnaValida(columna) ? Ancho[columna] : 0;
}
