#include "charts/DialogosEscala.h"

#include "charts/base/LecturaGrafico.h"

namespace {

// The two scales dialogs are not built yet: until they are, the click opens nothing.
void MostrarEscalas(TEscalasGraf escalas) {
    switch (escalas) {
    case TEscalasGraf::EnsDin: // TDialogSetEscalasGraf_EnsDin
        break;
    case TEscalasGraf::EnsEst: // TDialogSetEscalasGraf_EnsEst
        break;
    }
}

} // namespace

void ClicEjeEscalas(const TLecturaGrafico& ventana, TEscalasGraf escalas, TMouseButton boton) {
    if (ventana.SeleccionandoRectangulo || boton != mbLeft) return;
    MostrarEscalas(escalas);
}

// TDialogSetResolucionHistograma is not built yet: nothing opens, so nothing is to be rebuilt.
bool MostrarResolucionHistograma() {
    return false;
}
