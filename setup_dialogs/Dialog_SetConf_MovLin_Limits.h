#pragma once
// The traverse's position limits (mm) and force limits (kgf). The reverse force limit is typed and held
// positive; the machine sends it negated. The messages call the position limits "Reverse limit" and
// "Forward limit", as the board does, though their labels say minimum and maximum.

#include "setup_dialogs/DialogoConfigPlaca.h"

class TDialog_SetConf_MovLin_Limits : public TDialogoConfigPlaca {
public:
    explicit TDialog_SetConf_MovLin_Limits(TComponent* owner);

    TGroupBox* GroupBox1;
    TGroupBox* GroupBox_Trav_LimitPos;
    TGroupBox* GroupBox_Trav_LimitFue;
    TLabel* Label_Trav_Limit_PosMin;
    TEdit* Edit_Trav_Limit_PosMin;
    TLabel* Label_Trav_Limit_PosMax;
    TEdit* Edit_Trav_Limit_PosMax;
    TLabel* Label_Trav_Limit_FueRev;
    TEdit* Edit_Trav_Limit_FueRev;
    TLabel* Label_Trav_Limit_FueFor;
    TEdit* Edit_Trav_Limit_FueFor;

    void ButtonOkClick(TObject* Sender) override;

private:
    void Disponer();

    float PosMin = 0, PosMax = 0; // mm
    float FueRev = 0, FueFor = 0; // kgf
};

extern TDialog_SetConf_MovLin_Limits* Dialog_SetConf_MovLin_Limits;
