/*
 * Builds a temperature measuring window around the controls of its base class and answers the
 * base's request for samples.
 */
#include "setup_dialogs/DialogMediTemp.h"

#include "machine/Pyrlo.h"

TDialogMediTemp* DialogMediTemp = nullptr;

TDialogMediTemp::TDialogMediTemp(TComponent* owner, int n, const AnsiString& unidad)
    : TVentanaMedicion(owner, n, unidad, TMagnitud::Temperatura) {
    GroupBoxMedicion = new TGroupBox(this);
    GroupBoxMedicion->setName("GroupBoxMedicion");
    GroupBoxMedicion->setParent(this);
    // The returned height sizes the box, so the measuring controls are created before any bounds
    // are set.
    const int alto = CrearMedicion(GroupBoxMedicion, 18) + 18;
    const int ancho = AnchoGrafico + 2 * Margen;
    GroupBoxMedicion->SetBounds(Margen, Margen, ancho, alto);
    DisponerForm(ancho, alto);
}

int TDialogMediTemp::LeerValores(double* valores, int n) {
    // Without a module the count is 0 and valores stays untouched.
    return ModuloTemp ? ModuloTemp->LeerUltimasTemperaturas(valores, n) : 0;
}
