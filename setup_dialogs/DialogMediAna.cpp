/*
 * Supplies a zero-measuring window with the latest readings of one channel and turns the resulting
 * zero into that channel's calibration offset. The gain read at construction is kept to be written
 * back with it.
 */
#include "setup_dialogs/DialogMediAna.h"

#include "setup_dialogs/DialogCalibAna.h"
#include "setup_dialogs/Filas.h"

#include <vector>

TDialogMediAna* DialogMediAna = nullptr;

TDialogMediAna::TDialogMediAna(TComponent* owner, int disp, int canal, int n)
    : TVentanaMedicionCero(owner, n, TPresentacion::Unidad(filas::UnidadLongitud), TMagnitud::Longitud),
      Disp(disp), Canal(canal) {
    const bool leido = Maquina && Maquina->getCalibAna(Disp, Canal, &Ganancia, &Offset);
    Presentar(leido, -static_cast<double>(Offset), filas::Cero);
}

int TDialogMediAna::LeerValores(double* valores, int n) {
    if (!Maquina) return 0;
    std::vector<float> leidos(static_cast<std::size_t>(n));
    const int cantidad = Maquina->LeerUltimosValoresCanal(Canal, leidos.data(), n);
    for (int i = 0; i < cantidad && i < n; ++i)
        valores[i] = leidos[static_cast<std::size_t>(i)];
    return cantidad;
}

void TDialogMediAna::AplicarCero() {
    // The offset is the zero with its sign changed, mirroring the constructor: an offset of -2.5
    // is presented as 2.5, and applying 2.5 writes -2.5.
    Offset = placa::Real32(-Cero);
    if (Maquina) Maquina->setCalibAna(Disp, Canal, Ganancia, Offset);
}

void TDialogMediAna::FormClose(TObject* Sender, TCloseAction& Action) {
    if (DialogCalibAna) DialogCalibAna->MostrarOffset(Offset);
    TVentanaMedicionCero::FormClose(Sender, Action);
}
