/*
 * Lets the operator edit the active machine's two position limits and two force limits in one
 * modal form. The constructor builds the controls, reads the four values from the machine into
 * members, captions and fills the edits, then lays the form out. OK parses the edits back into the
 * same members, checks them in a fixed order and hands them to Concluir, which has the board store
 * them. The members are the only link between reading, showing and writing.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_Limits.h"

#include "setup_dialogs/Filas.h"

#include <algorithm>

TDialog_SetConf_MovLin_Limits* Dialog_SetConf_MovLin_Limits = nullptr;

TDialog_SetConf_MovLin_Limits::TDialog_SetConf_MovLin_Limits(TComponent* owner) : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    GroupBox_Trav_LimitPos = NuevoGrupo(GroupBox1, "GroupBox_Trav_LimitPos");
    Label_Trav_Limit_PosMin = NuevaEtiqueta(GroupBox_Trav_LimitPos, "Label_Trav_Limit_PosMin");
    Edit_Trav_Limit_PosMin = NuevoEdit(GroupBox_Trav_LimitPos, "Edit_Trav_Limit_PosMin");
    Label_Trav_Limit_PosMax = NuevaEtiqueta(GroupBox_Trav_LimitPos, "Label_Trav_Limit_PosMax");
    Edit_Trav_Limit_PosMax = NuevoEdit(GroupBox_Trav_LimitPos, "Edit_Trav_Limit_PosMax");
    GroupBox_Trav_LimitFue = NuevoGrupo(GroupBox1, "GroupBox_Trav_LimitFue");
    Label_Trav_Limit_FueRev = NuevaEtiqueta(GroupBox_Trav_LimitFue, "Label_Trav_Limit_FueRev");
    Edit_Trav_Limit_FueRev = NuevoEdit(GroupBox_Trav_LimitFue, "Edit_Trav_Limit_FueRev");
    Label_Trav_Limit_FueFor = NuevaEtiqueta(GroupBox_Trav_LimitFue, "Label_Trav_Limit_FueFor");
    Edit_Trav_Limit_FueFor = NuevoEdit(GroupBox_Trav_LimitFue, "Edit_Trav_Limit_FueFor");

    // The test on Maquina comes first, so with no active machine nothing is called through a null
    // pointer and the dialog opens as after a failed read: group hidden, OK disabled.
    Presentar(Maquina && Maquina->getLimites(&PosMin, &PosMax, &FueRev, &FueFor), GroupBox1);

    using P = TPresentacion;
    const AnsiString& mm = P::Unidad(filas::UnidadLongitud);
    const AnsiString& kgf = P::Unidad(filas::UnidadFuerza);
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::Limites));
    GroupBox_Trav_LimitPos->setCaption(P::Literal(filas::Posicion));
    GroupBox_Trav_LimitFue->setCaption(P::Literal(filas::Fuerza));
    Label_Trav_Limit_PosMin->setCaption(P::Etiqueta(P::Literal(filas::LimiteMinimo), mm));
    Label_Trav_Limit_PosMax->setCaption(P::Etiqueta(P::Literal(filas::LimiteMaximo), mm));
    Label_Trav_Limit_FueRev->setCaption(P::Etiqueta(P::Literal(filas::LimiteReversa), kgf));
    Label_Trav_Limit_FueFor->setCaption(P::Etiqueta(P::Literal(filas::LimiteAvance), kgf));
    Valores.Mostrar(Edit_Trav_Limit_PosMin, PosMin, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_Limit_PosMax, PosMax, TMagnitud::Longitud);
    Valores.Mostrar(Edit_Trav_Limit_FueRev, FueRev, TMagnitud::Fuerza);
    Valores.Mostrar(Edit_Trav_Limit_FueFor, FueFor, TMagnitud::Fuerza);
    // Must follow the captions: DisponerFilas takes the edit column from the label widths, which
    // depend on the caption text.
    Disponer();
}

// The two groups one above the other inside GroupBox1, equally wide.
void TDialog_SetConf_MovLin_Limits::Disponer() {
    const TTamano pos = DisponerFilas({{Edit_Trav_Limit_PosMin, Label_Trav_Limit_PosMin},
                                       {Edit_Trav_Limit_PosMax, Label_Trav_Limit_PosMax}},
                                      12, 22);
    const TTamano fue = DisponerFilas({{Edit_Trav_Limit_FueRev, Label_Trav_Limit_FueRev},
                                       {Edit_Trav_Limit_FueFor, Label_Trav_Limit_FueFor}},
                                      12, 22);
    // The wider of the two row blocks sets both groups, with a floor of 250 before the 24 of side
    // margins, so neither group is narrower than 274.
    const int ancho = std::max({pos.ancho, fue.ancho, 250}) + 24;
    GroupBox_Trav_LimitPos->SetBounds(12, 22, ancho, pos.alto + 34);
    // The 34 is the 22 above the rows plus 12 below them. With edits 21 high, two rows take 48, so
    // the position group is 82 high, this one starts at 22 + 82 + 8 = 112, and GroupBox1 ends up
    // 112 + 82 + 12 = 206 high.
    GroupBox_Trav_LimitFue->SetBounds(12, 22 + pos.alto + 34 + 8, ancho, fue.alto + 34);
    GroupBox1->SetBounds(Margen, Margen, ancho + 24, GroupBox_Trav_LimitFue->getTop() + fue.alto + 34 + 12);
    Panel_NoValidConfMaq->SetBounds(Margen, Margen, GroupBox1->getWidth(), GroupBox1->getHeight());
    DisponerForm(GroupBox1->getWidth(), GroupBox1->getHeight());
}

void TDialog_SetConf_MovLin_Limits::ButtonOkClick(TObject*) {
    // A text that does not parse stops the lambda midway and leaves the earlier members already
    // overwritten. That reaches no board, because the method returns here and the next OK reads
    // all four edits again.
    if (!Interpretar([&] {
            PosMin = Valores.Leer32(Edit_Trav_Limit_PosMin, TMagnitud::Longitud);
            PosMax = Valores.Leer32(Edit_Trav_Limit_PosMax, TMagnitud::Longitud);
            FueRev = Valores.Leer32(Edit_Trav_Limit_FueRev, TMagnitud::Fuerza);
            FueFor = Valores.Leer32(Edit_Trav_Limit_FueFor, TMagnitud::Fuerza);
        }))
        return;
    using R = TMensajeRegla;
    const AnsiString reversaPos = R::Campo(filas::LimitesPosicion, filas::LimiteReversa);
    // The chain stops at the first rule that fails, so one OK shows at most one message. The
    // limits must differ: 10 and 10 fail the second rule, 10 and 11 pass it.
    if (!Regla(PosMin > 0, reversaPos, R::MayorQueCero) ||
        !Regla(PosMax > PosMin, R::Campo(filas::LimitesPosicion, filas::LimiteAvance), R::Mayor,
               R::FinalCampo(reversaPos)) ||
        !Regla(FueRev > 0, R::Campo(filas::LimitesFuerza, filas::LimiteReversa), R::MayorQueCero) ||
        !Regla(FueFor > 0, R::Campo(filas::LimitesFuerza, filas::LimiteAvance), R::MayorQueCero))
        return;
    // Maquina is used without a test because a null one left OK disabled in Presentar. Only on a
    // Brom III does an unsent write count as a failure by itself; on other models the outcome
    // rests on the store.
    Concluir(Maquina->setLimites(PosMin, PosMax, FueRev, FueFor), EsBromIII(), 0);
}
