/*
 * Presents three bits of the control flag word as check boxes. The constructor reads the word and
 * ticks the boxes from it; OK composes a new word from the boxes and sends it whole.
 */
#include "setup_dialogs/Dialog_SetConf_MovLin_FlagsCtrl.h"

#include "setup_dialogs/Filas.h"

TDialog_SetConf_MovLin_FlagsCtrl* Dialog_SetConf_MovLin_FlagsCtrl = nullptr;

TDialog_SetConf_MovLin_FlagsCtrl::TDialog_SetConf_MovLin_FlagsCtrl(TComponent* owner)
    : TDialogoConfigPlaca(owner) {
    GroupBox1 = NuevoGrupo(this, "GroupBox1");
    CheckBoxCompHaciaAbajo = NuevaCasilla(GroupBox1, "CheckBoxCompHaciaAbajo");
    CheckBox_Trav_LimitFueEnab = NuevaCasilla(GroupBox1, "CheckBox_Trav_LimitFueEnab");
    CheckBox_Trav_LimitPosEnab = NuevaCasilla(GroupBox1, "CheckBox_Trav_LimitPosEnab");

    Presentar(Maquina && Maquina->getFlagsCtrl(&Flags), GroupBox1);

    using P = TPresentacion;
    setCaption(P::Literal(filas::ConfigRemota));
    GroupBox1->setCaption(P::Literal(filas::MovimientoLineal) + " - " + P::Literal(filas::Control));
    CheckBoxCompHaciaAbajo->setCaption(P::Literal(filas::CompHaciaAbajo));
    CheckBox_Trav_LimitFueEnab->setCaption(P::Literal(filas::LimitesFuerzaHabilitados));
    CheckBox_Trav_LimitPosEnab->setCaption(P::Literal(filas::LimitesPosicionHabilitados));
    // These masks must match the ones in ButtonOkClick, or a box would show one bit and write
    // another.
    CheckBoxCompHaciaAbajo->setChecked(Flags & 0x1);
    CheckBox_Trav_LimitFueEnab->setChecked(Flags & 0x2);
    CheckBox_Trav_LimitPosEnab->setChecked(Flags & 0x4);
    DisponerGrupo(GroupBox1,
                  {{CheckBoxCompHaciaAbajo}, {CheckBox_Trav_LimitFueEnab}, {CheckBox_Trav_LimitPosEnab}});
}

void TDialog_SetConf_MovLin_FlagsCtrl::ButtonOkClick(TObject*) {
    // Starts from the boxes, not from the Flags read earlier: the first and third ticked give 0x1
    // | 0x4 = 0x5, and bits without a box go out as 0.
    const std::uint32_t flags = Bit(CheckBoxCompHaciaAbajo, 0x1) | Bit(CheckBox_Trav_LimitFueEnab, 0x2) |
                                Bit(CheckBox_Trav_LimitPosEnab, 0x4);
    Concluir(Maquina->setFlagsCtrl(flags), EsBromIII(), 0);
}
