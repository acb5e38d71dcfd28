#pragma once
// The traverse position flag word: bit 0 reverses the position sensor, bit 1 enables absolute positioning,
// bit 2 puts the zero position at the top end.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_FlagsPos : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovLin_FlagsPos(TComponent* owner);

    TGroupBox* GroupBox1;
    TCheckBox* CheckBoxInvPosTrav;
    TCheckBox* CheckBox_Trav_PosAbsEnab;
    TCheckBox* CheckBox_PosTrav_CeroFor;

    void ButtonOkClick(TObject* Sender) override;

private:
    std::uint32_t Flags = 0;
};

extern TDialog_SetConf_MovLin_FlagsPos* Dialog_SetConf_MovLin_FlagsPos;
