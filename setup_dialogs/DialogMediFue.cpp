/*
 * Feeds the base measuring window with load cell forces and turns the zero it works out into
 * either a local tare or a board offset. Independiente, fixed at construction, selects the branch
 * in reading, zeroing and closing, so net samples go with the tare and gross samples with the
 * offset.
 */
#include "setup_dialogs/DialogMediFue.h"

#include "setup_dialogs/DialogCalibFuerza.h"
#include "setup_dialogs/Filas.h"

TDialogMediFue* DialogMediFue = nullptr;

TDialogMediFue::TDialogMediFue(TComponent* owner, int n, int celda, std::uint8_t independiente)
    : TVentanaMedicionCero(owner, n, TPresentacion::Unidad(filas::UnidadFuerza), TMagnitud::Fuerza),
      Celda(celda), Independiente(independiente) {
    bool leido = false;
    if (Maquina) {
        Signo = Celda == CeldaAmort ? Maquina->getSignoFueAmort() : Maquina->getSignoFueTrav();
        leido = Maquina->getCalibFuerza(&Ganancia, &Offset);
    }
    if (Independiente) {
        const double local = !Maquina              ? 0.0
                             : Celda == CeldaAmort ? Maquina->getCeroFueAmort()
                                                   : Maquina->getCeroFueTrav();
        // The stored tare is multiplied by the sign here and the shown zero again in AplicarCero:
        // with sign -1, a stored 5 shows as -5, and applying -5 stores 5.
        Presentar(leido, Signo * local, filas::Tara);
    } else {
        Presentar(leido, -Offset, filas::Cero);
    }
}

int TDialogMediFue::LeerValores(double* valores, int n) {
    if (!Maquina) return 0;
    // Exactly one of the two pointers is non-null, which selects the kind of force that fills
    // valores.
    double* netas = Independiente ? valores : nullptr;
    double* brutas = Independiente ? nullptr : valores;
    return Celda == CeldaAmort ? Maquina->LeerUltimasFuerzasAmort(netas, brutas, n)
                               : Maquina->LeerUltimasFuerzas(netas, brutas, n);
}

void TDialogMediFue::AplicarCero() {
    // Offset is updated even without a machine, because FormClose passes it to the calibration
    // dialog.
    if (!Independiente) Offset = -Cero;
    if (!Maquina) return;
    if (!Independiente)
        Maquina->setCalibFuerza(placa::Real32(Ganancia), placa::Real32(Offset));
    else if (Celda == CeldaAmort)
        Maquina->setCeroFueAmort(Signo * Cero);
    else
        Maquina->setCeroFueTrav(Signo * Cero);
}

void TDialogMediFue::FormClose(TObject* Sender, TCloseAction& Action) {
    if (Independiente) {
        // Not reported: the program's closing writes every machine file again and tells a failure then.
        if (Maquina) Maquina->GuardarCfg();
    } else if (DialogCalibFuerza) {
        DialogCalibFuerza->MostrarOffset(Offset);
    }
    TVentanaMedicionCero::FormClose(Sender, Action);
}
