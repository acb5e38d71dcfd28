#pragma once
// The control flag word: bit 0 compression on downward movement, bit 1 force limits enabled, bit 2
// position limits enabled.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_FlagsCtrl : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovLin_FlagsCtrl(TComponent* owner);

    TGroupBox* GroupBox1;
    TCheckBox* CheckBoxCompHaciaAbajo;
    TCheckBox* CheckBox_Trav_LimitFueEnab;
    TCheckBox* CheckBox_Trav_LimitPosEnab;

    void ButtonOkClick(TObject* Sender) override;

private:
    std::uint32_t Flags = 0;
};

extern TDialog_SetConf_MovLin_FlagsCtrl* Dialog_SetConf_MovLin_FlagsCtrl;
