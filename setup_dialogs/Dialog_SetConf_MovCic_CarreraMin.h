#pragma once
// The minimum stroke of cyclic movement (mm), which only the Kel II board holds: asked of it when the dialog
// opens and sent to it on OK; other boards show the block's value and only store.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovCic_CarreraMin : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovCic_CarreraMin(TComponent* owner);

    TGroupBox* GroupBox1;
    TLabel* Label_CarreraMin;
    TEdit* Edit_CarreraMin;

    void ButtonOkClick(TObject* Sender) override;

private:
    float CarreraMin = 0; // mm
};

extern TDialog_SetConf_MovCic_CarreraMin* Dialog_SetConf_MovCic_CarreraMin;
