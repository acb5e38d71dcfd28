#pragma once
// The force flag word: bit 0 reverses the force sensor. The opener captions the dialog.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_FlagsFue : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_FlagsFue(TComponent* owner);

    TGroupBox* GroupBox1;
    TCheckBox* CheckBoxInvFueAdq;

    void ButtonOkClick(TObject* Sender) override;

private:
    std::uint32_t Flags = 0;
};

extern TDialog_SetConf_FlagsFue* Dialog_SetConf_FlagsFue;
