/*
 * Shows the reverse bit of the force flag word as one check box and, on OK, writes back a word
 * made from that box.
 */
#include "setup_dialogs/Dialog_SetConf_FlagsFue.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_FlagsFue* Dialog_SetConf_FlagsFue = nullptr;

TDialog_SetConf_FlagsFue::TDialog_SetConf_FlagsFue(TComponent* owner) : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    CheckBoxInvFueAdq = NuevaCasilla(GroupBox1, "CheckBoxInvFueAdq");

    // Reading comes first because it fills Flags, from which the box is ticked below.
    Presentar(Maquina && Maquina->getFlagsFue(&Flags), GroupBox1);

    CheckBoxInvFueAdq->setCaption(TPresentacion::Literal(filas::InvertirSensor));
    CheckBoxInvFueAdq->setChecked(Flags & 0x1);
    DisponerGrupo(GroupBox1, {{CheckBoxInvFueAdq}});
}

// Bits the dialog does not show go out as 0.
void TDialog_SetConf_FlagsFue::ButtonOkClick(TObject*) {
    Concluir(Maquina->setFlagsFue(Bit(CheckBoxInvFueAdq, 0x1)), EsBromIII(), 0);
}
