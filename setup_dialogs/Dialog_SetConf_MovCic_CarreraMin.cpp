/*
 * Edits a single length, the minimum stroke. The constructor reads it from the machine and shows
 * it in the user's length unit; OK converts the text back, checks it and sends it.
 */
#include "setup_dialogs/Dialog_SetConf_MovCic_CarreraMin.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovCic_CarreraMin* Dialog_SetConf_MovCic_CarreraMin = nullptr;

TDialog_SetConf_MovCic_CarreraMin::TDialog_SetConf_MovCic_CarreraMin(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    Label_CarreraMin = NuevaEtiqueta(GroupBox1, "Label_CarreraMin");
    Edit_CarreraMin = NuevoEdit(GroupBox1, "Edit_CarreraMin");

    Presentar(Maquina && Maquina->getCarreraMin(&CarreraMin), GroupBox1);

    using P = TPresentacion;
    setCaption(P::Literal(filas::CarreraMinima));
    Label_CarreraMin->setCaption(
        P::Etiqueta(P::Literal(filas::CarreraMinima), P::Unidad(filas::UnidadLongitud)));
    Valores.Mostrar(Edit_CarreraMin, CarreraMin, TMagnitud::Longitud);
    DisponerGrupo(GroupBox1, {{Edit_CarreraMin, Label_CarreraMin}});
}

void TDialog_SetConf_MovCic_CarreraMin::ButtonOkClick(TObject*) {
    // CarreraMin takes the typed value before the rule is checked, but a refused value goes no
    // further than this member.
    if (!Interpretar([&] { CarreraMin = Valores.Leer32(Edit_CarreraMin, TMagnitud::Longitud); })) return;
    // Zero is refused along with negative strokes.
    if (!Regla(CarreraMin > 0, TMensajeRegla::Campo(filas::CarreraMinima), TMensajeRegla::MayorQueCero))
        return;
    // True for every connected board; false only when a Kel II did not get it or the link is gone.
    Concluir(Maquina->setCarreraMin(CarreraMin), true, 0);
}
