/*
 * Edits a single length, the minimum stroke, which the machine object keeps and saves in its own
 * file. It follows the family's steps of showing, parsing and checking, but skips Concluir, since
 * no board has to take or store anything.
 */
#include "setup_dialogs/Dialog_SetConf_Track_DetecMinMax.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_Track_DetecMinMax* Dialog_SetConf_Track_DetecMinMax = nullptr;

TDialog_SetConf_Track_DetecMinMax::TDialog_SetConf_Track_DetecMinMax(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox_CarreraMinima = NuevoGrupo(this, "GroupBox_CarreraMinima");
    Label_CarreraMin = NuevaEtiqueta(GroupBox_CarreraMinima, "Label_CarreraMin");
    Edit_CarreraMin = NuevoEdit(GroupBox_CarreraMinima, "Edit_CarreraMin");

    if (Maquina) CarreraMin = static_cast<float>(Maquina->getTrackCarreraMin());
    // The getter reports no failure, so only the lack of an active machine hides the group and
    // disables OK.
    Presentar(Maquina != nullptr, GroupBox_CarreraMinima);

    using P = TPresentacion;
    setCaption(P::Literal(filas::DeteccionMaxMin));
    Label_CarreraMin->setCaption(
        P::Etiqueta(P::Literal(filas::CarreraMinima), P::Unidad(filas::UnidadLongitud)));
    Valores.Mostrar(Edit_CarreraMin, CarreraMin, TMagnitud::Longitud);
    DisponerGrupo(GroupBox_CarreraMinima, {{Edit_CarreraMin, Label_CarreraMin}});
}

void TDialog_SetConf_Track_DetecMinMax::ButtonOkClick(TObject*) {
    if (!Interpretar([&] { CarreraMin = Valores.Leer32(Edit_CarreraMin, TMagnitud::Longitud); })) return;
    // Zero and negative strokes are refused with a message and the dialog stays open, the
    // machine's value untouched.
    if (!Regla(CarreraMin > 0, TMensajeRegla::Campo(filas::CarreraMinima), TMensajeRegla::MayorQueCero))
        return;
    Maquina->setTrackCarreraMin(CarreraMin);
    // Not reported: the closing writes every machine file again and tells a failure then.
    Maquina->GuardarCfg();
    // Setting the modal result is what closes the form; Concluir does this in the dialogs that
    // write to a board.
    setModalResult(mrOk);
}
