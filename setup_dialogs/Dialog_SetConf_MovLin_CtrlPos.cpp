/*
 * Edits the two parameters of the position control loop. The constructor reads them from the
 * machine into Tau and ErrorFinal and shows them; OK parses the edits into the same members,
 * checks them and sends the pair in one call.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlPos.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovLin_CtrlPos* Dialog_SetConf_MovLin_CtrlPos = nullptr;

TDialog_SetConf_MovLin_CtrlPos::TDialog_SetConf_MovLin_CtrlPos(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    Label_Trav_CtrlPos_Tau = NuevaEtiqueta(GroupBox1, "Label_Trav_CtrlPos_Tau");
    Edit_Trav_CtrlPos_Tau = NuevoEdit(GroupBox1, "Edit_Trav_CtrlPos_Tau");
    LabelTrav_CtrlPos_ErrorFinal = NuevaEtiqueta(GroupBox1, "LabelTrav_CtrlPos_ErrorFinal");
    EditTrav_CtrlPos_ErrorFinal = NuevoEdit(GroupBox1, "EditTrav_CtrlPos_ErrorFinal");

    // Has to precede the Mostrar calls, which display the members this getter fills.
    Presentar(Maquina && Maquina->getCtrlPos(&Tau, &ErrorFinal), GroupBox1);

    using P = TPresentacion;
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::ControlPosicion));
    Label_Trav_CtrlPos_Tau->setCaption(P::Etiqueta(P::Literal(filas::Tau), P::Unidad(filas::UnidadTiempo)));
    LabelTrav_CtrlPos_ErrorFinal->setCaption(
        P::Etiqueta(P::Literal(filas::ErrorFinal), P::Unidad(filas::UnidadLongitud)));
    // Tau is shown as it is, in seconds, while the final error is converted from mm to the
    // displayed length unit.
    Valores.Mostrar(Edit_Trav_CtrlPos_Tau, Tau, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlPos_ErrorFinal, ErrorFinal, TMagnitud::Longitud);
    DisponerGrupo(GroupBox1, {{Edit_Trav_CtrlPos_Tau, Label_Trav_CtrlPos_Tau},
                              {EditTrav_CtrlPos_ErrorFinal, LabelTrav_CtrlPos_ErrorFinal}});
}

void TDialog_SetConf_MovLin_CtrlPos::ButtonOkClick(TObject*) {
    // If the second edit cannot be read, Tau already holds its new value, but the return keeps it
    // from the machine.
    if (!Interpretar([&] {
            Tau = Valores.Leer32(Edit_Trav_CtrlPos_Tau, TMagnitud::Pura);
            ErrorFinal = Valores.Leer32(EditTrav_CtrlPos_ErrorFinal, TMagnitud::Longitud);
        }))
        return;
    using R = TMensajeRegla;
    // Tau must be above 0, but a final error of exactly 0 is accepted.
    if (!Regla(Tau > 0, R::Campo(filas::ControlPosicion, filas::Tau), R::MayorQueCero) ||
        !Regla(ErrorFinal >= 0, R::Campo(filas::ControlPosicion, filas::ErrorFinal), R::MayorOIgualACero))
        return;
    Concluir(Maquina->setCtrlPos(Tau, ErrorFinal), EsBromIII(), 0);
}
