/*
 * Creates a dialog on demand, runs it modally and destroys it before returning. Axis clicks from
 * the graph windows come in through ClicEjeEscalas, which drops the unwanted ones and hands the
 * rest to MostrarEscalas. Only the resolution dialog reports its result back to the caller.
 */
#include "charts/DialogosEscala.h"

#include "charts/DialogSetEscalasGraf.h"
#include "charts/DialogSetResolucionHistograma.h"
#include "charts/base/LecturaGrafico.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace {

// Each dialog keeps its own program-wide pointer while it exists.
template <class TDialogo> int MostrarModal() {
    // The unique_ptr deletes the dialog on return, also when ShowModal throws; deletion takes it
    // off Application's list, so it is not freed twice.
    const std::unique_ptr<TDialogo> dialogo(new TDialogo(Application));
    return dialogo->ShowModal();
}

} // namespace

void MostrarEscalas(TEscalasGraf escalas) {
    switch (escalas) {
    case TEscalasGraf::EnsDin:
        MostrarModal<TDialogSetEscalasGraf_EnsDin>();
        break;
    case TEscalasGraf::EnsEst:
        MostrarModal<TDialogSetEscalasGraf_EnsEst>();
        break;
    }
}

void ClicEjeEscalas(const TLecturaGrafico& ventana, TEscalasGraf escalas, TMouseButton boton) {
    if (ventana.SeleccionandoRectangulo || boton != mbLeft) return;
    MostrarEscalas(escalas);
}

bool MostrarResolucionHistograma() {
    return MostrarModal<TDialogSetResolucionHistograma>() == mrOk;
}
