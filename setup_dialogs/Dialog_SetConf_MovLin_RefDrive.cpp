/*
 * Edits the speed orders of the traverse drive together with one further value that depends on the
 * drive kind. The constructor reads the group, looks the kind up from the board model and enables
 * just the edit that belongs to it. OK branches on the same kind, both when parsing and when
 * checking, so the disabled edit is neither read nor judged. The write then sends the step and the
 * two orders in one call.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_RefDrive.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovLin_RefDrive* Dialog_SetConf_MovLin_RefDrive = nullptr;

TDialog_SetConf_MovLin_RefDrive::TDialog_SetConf_MovLin_RefDrive(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    Label_Trav_VelMaxVari = NuevaEtiqueta(GroupBox1, "Label_Trav_VelMaxVari");
    Edit_Trav_VelMaxVari = NuevoEdit(GroupBox1, "Edit_Trav_VelMaxVari");
    Label_Trav_PasoOrdenDrive = NuevaEtiqueta(GroupBox1, "Label_Trav_PasoOrdenDrive");
    Edit_Trav_PasoOrdenDrive = NuevoEdit(GroupBox1, "Edit_Trav_PasoOrdenDrive");
    Label_Trav_OrdenVelMax = NuevaEtiqueta(GroupBox1, "Label_Trav_OrdenVelMax");
    Edit_Trav_OrdenVelMax = NuevoEdit(GroupBox1, "Edit_Trav_OrdenVelMax");
    Label_Trav_OrdenVelMin = NuevaEtiqueta(GroupBox1, "Label_Trav_OrdenVelMin");
    Edit_Trav_OrdenVelMin = NuevoEdit(GroupBox1, "Edit_Trav_OrdenVelMin");

    // The three members start at zero, so a failed read still has defined values to show below.
    Presentar(Maquina && Maquina->getRefDrive(&Paso, &VelMin, &VelMax), GroupBox1);

    using P = TPresentacion;
    const AnsiString& mms = P::Unidad(filas::UnidadVelocidad);
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::Variador));
    Label_Trav_VelMaxVari->setCaption(P::Etiqueta(P::Literal(filas::VelMaxVari), mms));
    Label_Trav_PasoOrdenDrive->setCaption(
        P::Etiqueta(P::Literal(filas::PasoOrdenDrive), P::Unidad(filas::UnidadLongitud)));
    Label_Trav_OrdenVelMax->setCaption(P::Etiqueta(P::Literal(filas::OrdenVelMax), mms));
    Label_Trav_OrdenVelMin->setCaption(P::Etiqueta(P::Literal(filas::OrdenVelMin), mms));
    // Modelo is -1 when the machine was not connected and would index before the start of
    // PostRigMaquina; Tipo then stays -1 and both kind-dependent edits keep their enabled state.
    if (Modelo >= 0) {
        Tipo = static_cast<int>(PostRigMaquina[Modelo]);
        Label_Trav_VelMaxVari->setEnabled(Tipo == 0);
        Edit_Trav_VelMaxVari->setEnabled(Tipo == 0);
        Label_Trav_PasoOrdenDrive->setEnabled(Tipo == 1);
        Edit_Trav_PasoOrdenDrive->setEnabled(Tipo == 1);
        if (Tipo == 1) Valores.Mostrar(Edit_Trav_PasoOrdenDrive, Paso, TMagnitud::Longitud);
    }
    // The speeds go through the length magnitude although their labels carry the speed unit.
    // ButtonOkClick reads them with the same magnitude, and the two must stay paired or a value
    // would come back in another scale than it was shown in.
    Valores.Mostrar(Edit_Trav_OrdenVelMin, VelMin, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_OrdenVelMax, VelMax, TMagnitud::Longitud);
    DisponerGrupo(GroupBox1, {{Edit_Trav_VelMaxVari, Label_Trav_VelMaxVari},
                              {Edit_Trav_PasoOrdenDrive, Label_Trav_PasoOrdenDrive},
                              {Edit_Trav_OrdenVelMax, Label_Trav_OrdenVelMax},
                              {Edit_Trav_OrdenVelMin, Label_Trav_OrdenVelMin}});
}

void TDialog_SetConf_MovLin_RefDrive::ButtonOkClick(TObject*) {
    // Local rather than a member because it serves only the comparison with VelMax below and is
    // not passed to setRefDrive.
    float velMaxVari = 0;
    if (!Interpretar([&] {
            // Parsing the disabled edit too would make its empty text fail the whole parse on the
            // other kind.
            if (Tipo == 0)
                velMaxVari = Valores.Leer32(Edit_Trav_VelMaxVari, TMagnitud::Longitud);
            else
                Paso = Valores.Leer32(Edit_Trav_PasoOrdenDrive, TMagnitud::Longitud);
            VelMin = Valores.Leer32(Edit_Trav_OrdenVelMin, TMagnitud::Longitud);
            VelMax = Valores.Leer32(Edit_Trav_OrdenVelMax, TMagnitud::Longitud);
        }))
        return;
    using R = TMensajeRegla;
    const AnsiString min = R::Campo(filas::Variador, filas::OrdenVelMin);
    const AnsiString max = R::Campo(filas::Variador, filas::OrdenVelMax);
    if (!Regla(VelMin > 0, min, R::MayorQueCero) ||
        !Regla(VelMax > VelMin, max, R::Mayor, R::FinalCampo(min)))
        return;
    // Runs after the two order rules, so VelMax is already known to be above VelMin and zero. With
    // a maximum order of 10, a typed configuration of 10 is refused and 12 passes.
    if (Tipo == 0 ? !Regla(velMaxVari > VelMax, R::Campo(filas::Variador, filas::VelMaxVari), R::Mayor,
                           R::FinalCampo(max))
                  : !Regla(Paso > 0, R::Campo(filas::Variador, filas::PasoOrdenDrive), R::MayorQueCero))
        return;
    Concluir(Maquina->setRefDrive(Paso, VelMin, VelMax), EsBromIII(), 0);
}
