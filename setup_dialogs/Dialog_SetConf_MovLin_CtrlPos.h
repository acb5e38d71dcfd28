#pragma once
// The traverse's position control loop: Tau (s) and the final error (mm).

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_CtrlPos : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovLin_CtrlPos(TComponent* owner);

    TGroupBox* GroupBox1;
    TLabel* Label_Trav_CtrlPos_Tau;
    TEdit* Edit_Trav_CtrlPos_Tau;
    TLabel* LabelTrav_CtrlPos_ErrorFinal;
    TEdit* EditTrav_CtrlPos_ErrorFinal;

    void ButtonOkClick(TObject* Sender) override;

private:
    float Tau = 0;        // s
    float ErrorFinal = 0; // mm
};

extern TDialog_SetConf_MovLin_CtrlPos* Dialog_SetConf_MovLin_CtrlPos;
