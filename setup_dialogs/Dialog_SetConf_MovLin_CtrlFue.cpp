/*
 * Edits the four parameters of the force control loop as one set. The constructor reads them into
 * the members and shows them through Valores; OK reads the edits back into the same members,
 * checks each against its limits and sends the four in one call. A parse failure or a broken rule
 * returns before that call, so the machine never receives a partly checked set.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_CtrlFue.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovLin_CtrlFue* Dialog_SetConf_MovLin_CtrlFue = nullptr;

TDialog_SetConf_MovLin_CtrlFue::TDialog_SetConf_MovLin_CtrlFue(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    Label_Trav_CtrlFue_Tau = NuevaEtiqueta(GroupBox1, "Label_Trav_CtrlFue_Tau");
    Edit_Trav_CtrlFue_Tau = NuevoEdit(GroupBox1, "Edit_Trav_CtrlFue_Tau");
    LabelTrav_CtrlFue_ErrorFinal = NuevaEtiqueta(GroupBox1, "LabelTrav_CtrlFue_ErrorFinal");
    EditTrav_CtrlFue_ErrorFinal = NuevoEdit(GroupBox1, "EditTrav_CtrlFue_ErrorFinal");
    Label_Trav_CtrlFue_CorrTau_DeltaT = NuevaEtiqueta(GroupBox1, "Label_Trav_CtrlFue_CorrTau_DeltaT");
    Edit_Trav_CtrlFue_CorrTau_DeltaT = NuevoEdit(GroupBox1, "Edit_Trav_CtrlFue_CorrTau_DeltaT");
    LabelTrav_CtrlFue_TauFiltro = NuevaEtiqueta(GroupBox1, "LabelTrav_CtrlFue_TauFiltro");
    EditTrav_CtrlFue_TauFiltro = NuevoEdit(GroupBox1, "EditTrav_CtrlFue_TauFiltro");

    // The getter fills the four members as this argument is evaluated, so the edits below must be
    // filled afterwards.
    Presentar(Maquina && Maquina->getCtrlFue(&Tau, &ErrorFinal, &DeltaT, &TauFiltro), GroupBox1);

    using P = TPresentacion;
    const AnsiString& s = P::Unidad(filas::UnidadTiempo);
    // Appended to the last two captions, to tell the position-force relation's times from the
    // loop's own Tau.
    const AnsiString relacion = " (" + P::Literal(filas::RelacionPosFuerza) + ")";
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::ControlFuerza));
    Label_Trav_CtrlFue_Tau->setCaption(P::Etiqueta(P::Literal(filas::Tau), s));
    LabelTrav_CtrlFue_ErrorFinal->setCaption(
        P::Etiqueta(P::Literal(filas::ErrorFinal), P::Unidad(filas::UnidadFuerza)));
    Label_Trav_CtrlFue_CorrTau_DeltaT->setCaption(P::Etiqueta(P::Literal(filas::DeltaTiempo) + relacion, s));
    LabelTrav_CtrlFue_TauFiltro->setCaption(P::Etiqueta(P::Literal(filas::TauFiltro) + relacion, s));
    // The times are shown as pure numbers, with no unit conversion; the final error alone goes
    // through the force unit.
    Valores.Mostrar(Edit_Trav_CtrlFue_Tau, Tau, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlFue_ErrorFinal, ErrorFinal, TMagnitud::Fuerza);
    Valores.Mostrar(Edit_Trav_CtrlFue_CorrTau_DeltaT, DeltaT, TMagnitud::Pura);
    Valores.Mostrar(EditTrav_CtrlFue_TauFiltro, TauFiltro, TMagnitud::Pura);
    DisponerGrupo(GroupBox1, {{Edit_Trav_CtrlFue_Tau, Label_Trav_CtrlFue_Tau},
                              {EditTrav_CtrlFue_ErrorFinal, LabelTrav_CtrlFue_ErrorFinal},
                              {Edit_Trav_CtrlFue_CorrTau_DeltaT, Label_Trav_CtrlFue_CorrTau_DeltaT},
                              {EditTrav_CtrlFue_TauFiltro, LabelTrav_CtrlFue_TauFiltro}});
}

void TDialog_SetConf_MovLin_CtrlFue::ButtonOkClick(TObject*) {
    double deltaTecleado = 0;
    // The edits are parsed in order, so a bad text in a later one leaves the earlier members
    // already changed. Nothing has been sent by then, and the next OK reads every edit again.
    if (!Interpretar([&] {
            Tau = Valores.Leer32(Edit_Trav_CtrlFue_Tau, TMagnitud::Pura);
            ErrorFinal = Valores.Leer32(EditTrav_CtrlFue_ErrorFinal, TMagnitud::Fuerza);
            DeltaT = Valores.Leer32(Edit_Trav_CtrlFue_CorrTau_DeltaT, TMagnitud::Pura);
            // The same edit is read twice: DeltaT is the float that goes to the board,
            // deltaTecleado the double used for the upper bound.
            deltaTecleado =
                TValoresMostrados::LeerTecleado(Edit_Trav_CtrlFue_CorrTau_DeltaT, TMagnitud::Pura);
            TauFiltro = Valores.Leer32(EditTrav_CtrlFue_TauFiltro, TMagnitud::Pura);
        }))
        return;
    using R = TMensajeRegla;
    const AnsiString delta = R::Campo(filas::ControlFuerza, filas::DeltaTiempo, filas::RelacionPosFuerza);
    // The bound is met by the number as typed: as a float 0.2046 lies just above it.
    if (!Regla(Tau > 0, R::Campo(filas::ControlFuerza, filas::Tau), R::MayorQueCero) ||
        !Regla(ErrorFinal >= 0, R::Campo(filas::ControlFuerza, filas::ErrorFinal), R::MayorOIgualACero) ||
        !Regla(DeltaT > 0, delta, R::MayorQueCero) ||
        !Regla(deltaTecleado <= DeltaTMax, delta, R::MenorOIgual, R::FinalCota(DeltaTMax)) ||
        !Regla(TauFiltro > 0, R::Campo(filas::ControlFuerza, filas::TauFiltro, filas::RelacionPosFuerza),
               R::MayorQueCero))
        return;
    Concluir(Maquina->setCtrlFue(Tau, ErrorFinal, DeltaT, TauFiltro), EsBromIII(), 0);
}
