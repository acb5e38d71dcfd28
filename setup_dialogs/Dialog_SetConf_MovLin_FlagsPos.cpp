/*
 * Presents three bits of the position flag word as check boxes. The constructor ticks them from
 * the word the machine returns, and OK sends back a word assembled from their state.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsPos.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovLin_FlagsPos* Dialog_SetConf_MovLin_FlagsPos = nullptr;

TDialog_SetConf_MovLin_FlagsPos::TDialog_SetConf_MovLin_FlagsPos(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    CheckBoxInvPosTrav = NuevaCasilla(GroupBox1, "CheckBoxInvPosTrav");
    CheckBox_Trav_PosAbsEnab = NuevaCasilla(GroupBox1, "CheckBox_Trav_PosAbsEnab");
    CheckBox_PosTrav_CeroFor = NuevaCasilla(GroupBox1, "CheckBox_PosTrav_CeroFor");

    // Flags is filled here, so the boxes are ticked after this call.
    Presentar(Maquina && Maquina->getFlagsPos(&Flags), GroupBox1);

    using P = TPresentacion;
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::SensorPosicion));
    CheckBoxInvPosTrav->setCaption(P::Literal(filas::InvertirSensor));
    CheckBox_Trav_PosAbsEnab->setCaption(P::Literal(filas::PosAbsHabilitada));
    CheckBox_PosTrav_CeroFor->setCaption(P::Literal(filas::CeroArriba));
    CheckBoxInvPosTrav->setChecked(Flags & 0x1);
    CheckBox_Trav_PosAbsEnab->setChecked(Flags & 0x2);
    CheckBox_PosTrav_CeroFor->setChecked(Flags & 0x4);
    DisponerGrupo(GroupBox1, {{CheckBoxInvPosTrav}, {CheckBox_Trav_PosAbsEnab}, {CheckBox_PosTrav_CeroFor}});
}

void TDialog_SetConf_MovLin_FlagsPos::ButtonOkClick(TObject*) {
    // Each mask repeats the one its box was ticked from. With the second and third ticked the word
    // is 0x2 | 0x4 = 0x6; bits beyond these three are written as 0, whatever was read.
    const std::uint32_t flags = Bit(CheckBoxInvPosTrav, 0x1) | Bit(CheckBox_Trav_PosAbsEnab, 0x2) |
                                Bit(CheckBox_PosTrav_CeroFor, 0x4);
    Concluir(Maquina->setFlagsPos(flags), EsBromIII(), 0);
}
