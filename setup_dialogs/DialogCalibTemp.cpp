/*
 * Lets the operator edit the temperature module's gain and zero, try them live and then keep or
 * drop them. The constructor keeps the module's current pair as the one to go back to. Measure and
 * OK both pass through Leer, which turns the edits into Factor and Offset, before they hand the
 * pair to the module. The modal result links OK to FormClose, which must see mrOk to leave the new
 * pair in place.
 */
#include "setup_dialogs/DialogCalibTemp.h"

#include "machine/Pyrlo.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "setup_dialogs/DialogMediTemp.h"
#include "setup_dialogs/Filas.h"
#include "setup_dialogs/VentanaHerramienta.h"

TDialogCalibTemp* DialogCalibTemp = nullptr;

TDialogCalibTemp::TDialogCalibTemp(TComponent* owner) : TDialogoConfigPlaca(owner) {
    GroupBoxParam = NuevoGrupo(this, "GroupBoxParam");
    LabelFactor = NuevaEtiqueta(GroupBoxParam, "LabelFactor");
    EditFactor = NuevoEdit(GroupBoxParam, "EditFactor");
    Label_Cero = NuevaEtiqueta(GroupBoxParam, "Label_Cero");
    Edit_Cero = NuevoEdit(GroupBoxParam, "Edit_Cero");
    ButtonMedir = new TButton(this);
    ButtonMedir->setName("ButtonMedir");
    ButtonMedir->setParent(GroupBoxParam);
    ButtonMedir->OnClick = [this](TObject* s) { ButtonMedirClick(s); };
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    // Without a module the pair keeps its defaults, gain 1 and offset 0, and the dialog still
    // opens.
    if (ModuloTemp) ModuloTemp->getCalib(&FactorInicial, &OffsetInicial);
    Factor = FactorInicial;
    Offset = OffsetInicial;
    Presentar(true, GroupBoxParam);

    using P = TPresentacion;
    GroupBoxParam->setCaption(P::Texto(filas::TxtParametrosCalibracion));
    LabelFactor->setCaption(P::Etiqueta(P::Literal(filas::Factor)));
    Label_Cero->setCaption(P::Etiqueta(P::Literal(filas::Cero), P::Unidad(filas::UnidadTemperatura)));
    ButtonMedir->setCaption(P::Literal(filas::Medir) + "...");
    Valores.Mostrar(EditFactor, Factor, TMagnitud::Pura);
    // An offset of 2.5 degC is shown as a zero of -2.5 degC; Leer reverses the sign again.
    Valores.Mostrar(Edit_Cero, -Offset, TMagnitud::Temperatura);
    ButtonMedir->setWidth(90);
    DisponerGrupo(GroupBoxParam, {{EditFactor, LabelFactor}, {Edit_Cero, Label_Cero}, {ButtonMedir}});
}

bool TDialogCalibTemp::Leer() {
    // Both edits are read into locals first, so a failure in the second leaves Factor and Offset
    // as they were.
    double factor = 0, cero = 0;
    if (!Interpretar([&] {
            factor = Valores.Leer(EditFactor, TMagnitud::Pura);
            cero = Valores.Leer(Edit_Cero, TMagnitud::Temperatura);
        }))
        return false;
    Factor = factor;
    Offset = 0.0 - cero; // a zero of 32 degF is an offset of +0, not -0
    return true;
}

void TDialogCalibTemp::ButtonMedirClick(TObject*) {
    if (!Leer()) return;
    if (ModuloTemp) ModuloTemp->setCalib(Factor, Offset);
    TVentanaHerramienta::Abrir(
        DialogMediTemp, TPresentacion::Texto(filas::TxtMedicionTemperatura), false, [] {
            return new TDialogMediTemp(Application, 100, TPresentacion::Unidad(filas::UnidadTemperatura));
        });
}

void TDialogCalibTemp::ButtonOkClick(TObject*) {
    if (!Leer()) return;
    // Written as a negation so that a NaN, for which every comparison is false, is refused too.
    if (!(Factor > 0)) {
        ShowMessage(TPresentacion::Literal(filas::FactorCalibracionMayorQueCero));
        return;
    }
    if (ModuloTemp) {
        ModuloTemp->setCalib(Factor, Offset);
        // Not reported: the program's closing writes the file again and tells a failure then.
        ModuloTemp->GuardarCfg();
    }
    setModalResult(mrOk);
}

void TDialogCalibTemp::FormClose(TObject*, TCloseAction&) {
    if (getModalResult() != mrOk && ModuloTemp) ModuloTemp->setCalib(FactorInicial, OffsetInicial);
}
